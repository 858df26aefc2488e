/*
 * A drift-free interval timer. Event k is due k intervals after start, and each wake re-arms a
 * single-shot precise QTimer for whatever remains until the next due time, so a blocked loop
 * catches up one event per wake. The source keeps guarded pointers so that stopAll skips timers
 * already deleted.
 */
#include "platform/RealTime.h"

#include <algorithm>

RealIntervalTimer::RealIntervalTimer(int intervalMs, QObject *parent)
    : IntervalTimer(intervalMs, parent)
{
    m_wake.setSingleShot(true);
    m_wake.setTimerType(Qt::PreciseTimer);
    connect(&m_wake, &QTimer::timeout, this, &RealIntervalTimer::onWake);
}

void RealIntervalTimer::start()
{
    m_since.start();
    m_delivered = 0;
    m_active = true;
    scheduleNext();
}

void RealIntervalTimer::stop()
{
    m_active = false;
    m_wake.stop();
}

void RealIntervalTimer::scheduleNext()
{
    const qint64 due = (m_delivered + 1) * interval();
    // Clamped at zero, so an overdue event fires at once: with a 100 ms interval, 2 delivered and
    // 250 ms elapsed, the wait is 50 ms.
    const qint64 wait = std::max<qint64>(0, due - m_since.elapsed());
    m_wake.start(static_cast<int>(wait));
}

void RealIntervalTimer::onWake()
{
    if (!m_active)
        return;
    if (m_since.elapsed() < (m_delivered + 1) * interval()) {
        scheduleNext(); // woke early: never deliver before the due time
        return;
    }
    ++m_delivered;
    scheduleNext(); // before the handler runs, so that a stop inside it sticks
    emit timeout();
}

IntervalTimer *RealTimeSource::createTimer(int intervalMs, QObject *parent, const QString &name)
{
    auto *timer = new RealIntervalTimer(intervalMs, parent);
    timer->setObjectName(name);
    m_timers.removeAll(nullptr);
    m_timers.append(timer);
    return timer;
}

void RealTimeSource::stopAll()
{
    for (const QPointer<IntervalTimer> &t : std::as_const(m_timers))
        if (t)
            t->stop();
}
