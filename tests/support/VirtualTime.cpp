/*
 * Serves virtual-time timers by hand. `createTimer` keeps each timer through a `QPointer`, and
 * `start()` stamps its deadline and start order from the source. `advance()` repeatedly fires the
 * earliest due timer, ties broken by start order, until none is due by the target.
 */
#include "VirtualTime.h"

VirtualIntervalTimer::VirtualIntervalTimer(VirtualTimeSource &source, int intervalMs, QObject *parent)
    : IntervalTimer(intervalMs, parent)
    , m_source(source)
{
}

void VirtualIntervalTimer::start()
{
    m_due = m_source.m_now + interval();
    m_startSeq = m_source.m_nextStartSeq++;
    m_active = true;
}

IntervalTimer *VirtualTimeSource::createTimer(int intervalMs, QObject *parent, const QString &name)
{
    auto *timer = new VirtualIntervalTimer(*this, intervalMs, parent);
    timer->setObjectName(name);
    // Deleted timers leave null pointers; they are purged here so the list does not keep growing.
    m_timers.removeAll(nullptr);
    m_timers.append(timer);
    return timer;
}

void VirtualTimeSource::stopAll()
{
    for (const auto &t : std::as_const(m_timers))
        if (t)
            t->stop();
}

void VirtualTimeSource::advance(qint64 ms)
{
    const qint64 target = m_now + ms;
    for (;;) {
        VirtualIntervalTimer *next = nullptr;
        for (const auto &t : std::as_const(m_timers)) {
            if (!t || !t->m_active || t->m_due > target)
                continue;
            if (!next || t->m_due < next->m_due
                || (t->m_due == next->m_due && t->m_startSeq < next->m_startSeq))
                next = t;
        }
        if (!next)
            break;
        m_now = next->m_due;
        next->m_due += next->interval(); // before the handler, which may stop the timer
        emit next->timeout();
    }
    m_now = target;
}

void VirtualTimeSource::advanceToNextEvent(qint64 limit)
{
    qint64 earliest = -1;
    for (const auto &t : std::as_const(m_timers))
        if (t && t->m_active && (earliest < 0 || t->m_due < earliest))
            earliest = t->m_due;
    // For example, at now 1000 with the earliest timer due at 1500 and a limit of 2000, time moves
    // 500 ms. With nothing due within the limit, it moves the full limit.
    if (earliest >= 0 && earliest - m_now <= limit)
        advance(earliest - m_now);
    else
        advance(limit);
}
