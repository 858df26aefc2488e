/*
 * Builds a section's clock strip: three figure labels split by two colon labels, a hidden red
 * warning, and a CountdownClock that writes the figures each second. Each tick refreshes the
 * strip's accessible name to the spoken time, reveals the warning once a tick asks for it, and
 * relays time up as the timeUp signal. Tab and Backtab become keyboardPassed instead of being
 * handled.
 */
#include "flow/ClockStrip.h"

#include "flow/CountdownClock.h"
#include "platform/AccessibleFactory.h"
#include "platform/Controls.h"
#include "platform/SystemColors.h"

#include <QKeyEvent>
#include <QLabel>

ClockStrip::ClockStrip(WindowId id, Countdown::Kind kind, TimeSource &time)
    : ExamWindow(id, 15360, 975, time)
{
    setRole(Desktop::Role::Strip);
    // Only General gets the general title; any other kind gets the specialized one.
    setWindowTitle(kind == Countdown::Kind::General ? QStringLiteral("زمان باقيمانده آزمون عمومي")
                                                    : QStringLiteral("زمان باقيمانده آزمون تخصصي"));
    setBackground(SystemColors::color(SystemColors::grayText));

    const Controls::Look figure{14.25, true, Qt::AlignHCenter | Qt::AlignTop};
    CountdownClock::Labels figures;
    figures.hours = Controls::label(this, "Label22", 6000, 240, 255, 375, {}, figure);
    Controls::label(this, "Label27", 6360, 240, 255, 375, ":", figure);
    figures.minutes = Controls::label(this, "Label26", 6720, 240, 375, 375, {}, figure);
    Controls::label(this, "Label1", 7320, 240, 255, 375, ":", figure);
    figures.seconds = Controls::label(this, "Label28", 7680, 240, 375, 375, {}, figure);
    m_warning = Controls::label(
        this, "hoshdar", 9000, 240, 6015, 495,
        QStringLiteral("وقت شما در حال اتمام است. بهتر است در اين زمان باقيمانده جوابهاي خود را مرور کنيد"),
        {8.25, false, Qt::AlignRight | Qt::AlignVCenter, QColor(255, 0, 0)});
    m_warning->setWordWrap(true);
    // Hidden until a tick first asks for it; onTick never hides it again, so it stays up for the
    // rest of the section.
    m_warning->hide();
    // Screen readers read the warning out as it appears, even while the candidate is busy in
    // a subject window.
    AccessibleFactory::makeNotification(m_warning);

    // Made after the labels because the clock writes its starting captions into them at once.
    m_clock = new CountdownClock(kind, time, this, figures);
    // The figures are separate labels; the strip speaks them as one sentence.
    setAccessibleName(m_clock->spokenTime());
    connect(m_clock, &CountdownClock::ticked, this, &ClockStrip::onTick);
}

void ClockStrip::stopClock() { m_clock->stop(); }

bool ClockStrip::isRunning() const { return m_clock->isRunning(); }

int ClockStrip::displayedMinutes() const { return m_clock->countdown().displayedMinutes(); }

QString ClockStrip::spokenTime() const { return m_clock->spokenTime(); }

void ClockStrip::onTick(const Countdown::Tick &tick)
{
    setAccessibleName(m_clock->spokenTime());
    // The isHidden check keeps show from running again on every tick of the warning period.
    if (tick.showWarning && m_warning->isHidden())
        m_warning->show();
    if (tick.timeUp)
        emit timeUp();
}

void ClockStrip::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        emit keyboardPassed();
    else
        ExamWindow::keyPressEvent(event);
}
