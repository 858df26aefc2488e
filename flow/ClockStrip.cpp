#include "flow/ClockStrip.h"

#include "platform/AccessibleFactory.h"
#include "platform/AccessibleText.h"
#include "platform/Controls.h"
#include "platform/SystemColors.h"
#include "platform/Time.h"

#include <QKeyEvent>
#include <QLabel>

ClockStrip::ClockStrip(const QString &name, Countdown::Kind kind, TimeSource &time)
    : ExamWindow(name, Placement::ClockStrip, 15360, 975)
    , m_countdown(kind)
{
    setRole(Desktop::Role::Strip);
    setWindowTitle(kind == Countdown::Kind::General ? QStringLiteral("زمان باقيمانده آزمون عمومي")
                                                    : QStringLiteral("زمان باقيمانده آزمون تخصصي"));
    setBackground(SystemColors::color(SystemColors::grayText));

    const Controls::Look figure{14.25, true, Qt::AlignHCenter | Qt::AlignTop};
    m_hours = Controls::label(this, "Label22", 6000, 240, 255, 375, {}, figure);
    Controls::label(this, "Label27", 6360, 240, 255, 375, ":", figure);
    m_minutes = Controls::label(this, "Label26", 6720, 240, 375, 375, {}, figure);
    Controls::label(this, "Label1", 7320, 240, 255, 375, ":", figure);
    m_seconds = Controls::label(this, "Label28", 7680, 240, 375, 375, {}, figure);
    m_warning = Controls::label(
        this, "hoshdar", 9000, 240, 6015, 495,
        QStringLiteral("وقت شما در حال اتمام است. بهتر است در اين زمان باقيمانده جوابهاي خود را مرور کنيد"),
        {8.25, false, Qt::AlignRight | Qt::AlignVCenter, QColor(255, 0, 0)});
    m_warning->setWordWrap(true);
    m_warning->hide();
    // Screen readers read the warning out as it appears, even while the candidate is busy in
    // a subject window.
    AccessibleFactory::makeNotification(m_warning);

    showTime();

    m_timer = time.createTimer(1000, this, "Timer1");
    connect(m_timer, &IntervalTimer::timeout, this, &ClockStrip::onTick);
    m_timer->start();
}

void ClockStrip::stopClock() { m_timer->stop(); }

bool ClockStrip::isRunning() const { return m_timer->isActive(); }

void ClockStrip::onTick()
{
    const Countdown::Tick t = m_countdown.tick();
    showTime();
    if (t.showWarning && m_warning->isHidden())
        m_warning->show();
    if (t.timeUp)
        emit timeUp();
}

void ClockStrip::showTime()
{
    const Countdown::Display &d = m_countdown.display();
    m_seconds->setText(d.seconds);
    m_minutes->setText(d.minutes);
    m_hours->setText(d.hours);
    // The figures are separate labels; the strip speaks them as one sentence.
    setAccessibleName(AccessibleText::timeLeft(d.hours.toInt(), d.minutes.toInt(), d.seconds.toInt()));
}

void ClockStrip::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        emit keyboardPassed();
    else
        ExamWindow::keyPressEvent(event);
}
