/*
 * Binds a Countdown to a window's figure labels and a one-second timer. Each timeout steps the
 * countdown, writes the new figures and only then emits ticked, so listeners see the labels
 * already updated. The labels are filled once at construction, before the first tick.
 */
#include "flow/CountdownClock.h"

#include "platform/AccessibleText.h"
#include "platform/Time.h"

#include <QLabel>

CountdownClock::CountdownClock(Countdown::Kind kind, TimeSource &time, QWidget *window, Labels labels)
    : QObject(window)
    , m_countdown(kind)
    , m_labels(labels)
{
    show();
    m_timer = time.createTimer(1000, window, "Timer1");
    connect(m_timer, &IntervalTimer::timeout, this, [this] {
        const Countdown::Tick tick = m_countdown.tick();
        show();
        emit ticked(tick);
    });
    m_timer->start();
}

void CountdownClock::stop() { m_timer->stop(); }

bool CountdownClock::isRunning() const { return m_timer->isActive(); }

QString CountdownClock::spokenTime() const
{
    const Countdown::Display &d = m_countdown.display();
    // Without an hours label the spoken time counts zero hours, as for the rest clock.
    return AccessibleText::timeLeft(m_labels.hours ? d.hours.toInt() : 0, d.minutes.toInt(), d.seconds.toInt());
}

void CountdownClock::show()
{
    const Countdown::Display &d = m_countdown.display();
    m_labels.seconds->setText(d.seconds);
    m_labels.minutes->setText(d.minutes);
    if (m_labels.hours)
        m_labels.hours->setText(d.hours);
}
