/*
 * Runs a clock's time as decimal strings, converting to and from numbers on each tick, and reports
 * when to warn and when time is up. The length comes from the catalogue by kind. The constructor
 * sets the starting text; tick() steps one second and copies the figures into the display before
 * it checks the kind's rules.
 */
#include "exam/Countdown.h"

#include "exam/ExamCatalogue.h"

namespace {

// QString::toInt gives 0 for text that is not a number, so a malformed figure reads as zero.
int numberOf(const QString &text) { return text.toInt(); }
QString textOf(int number) { return QString::number(number); }

int lengthInMinutes(Countdown::Kind kind)
{
    const ExamCatalogue &catalogue = ExamCatalogue::instance();
    switch (kind) {
    case Countdown::Kind::General: return catalogue.minutesAllowed(Section::General);
    case Countdown::Kind::Specialized: return catalogue.minutesAllowed(Section::Specialized);
    case Countdown::Kind::Rest: return catalogue.restMinutes();
    }
    Q_UNREACHABLE();
}

} // namespace

// A clock of n minutes starts at n - 1 minutes and 60 seconds (60 minutes: 59 : 60; 100
// minutes: 1 : 39 : 60). Only the specialized clock keeps hours.
Countdown::Countdown(Kind kind)
    : m_kind(kind)
    , m_secondsText("60")
{
    const int minutes = lengthInMinutes(kind) - 1;
    if (kind == Kind::Specialized) {
        m_hoursText = textOf(minutes / 60);
        m_minutesText = textOf(minutes % 60);
    } else {
        m_minutesText = textOf(minutes);
    }
}

Countdown::Tick Countdown::tick()
{
    // When the seconds reach 0, a minute is borrowed and the seconds reset to 60 before the
    // decrement, so 5 : 0 ticks to 4 : 59.
    if (numberOf(m_secondsText) == 0) {
        m_minutesText = textOf(numberOf(m_minutesText) - 1);
        m_secondsText = "60";
    }
    m_secondsText = textOf(numberOf(m_secondsText) - 1);

    Tick t;
    m_display.seconds = textOf(numberOf(m_secondsText));
    m_display.minutes = textOf(numberOf(m_minutesText));

    switch (m_kind) {
    case Kind::General:
        // The warning holds on every tick while the minutes read 7, not only on the tick that
        // reaches 7.
        t.showWarning = numberOf(m_minutesText) == 7;
        t.timeUp = numberOf(m_minutesText) == 0 && numberOf(m_secondsText) == 0;
        break;
    case Kind::Specialized:
        m_display.hours = textOf(numberOf(m_hoursText));
        // The roll-over writes 59 seconds, not 60, and leaves the labels as they are:
        // the display goes from 1:0:0 straight to 0:59:58.
        if (numberOf(m_minutesText) == 0 && numberOf(m_secondsText) == 0) {
            m_hoursText = "0";
            m_minutesText = "59";
            m_secondsText = "59";
        }
        t.showWarning = numberOf(m_hoursText) == 0 && numberOf(m_minutesText) < 8;
        // Time up is read at 0 : 0 : 1, a second before zero, because at 0 : 0 the roll-over above
        // would restart the clock at 0 : 59 : 59.
        t.timeUp = numberOf(m_hoursText) == 0 && numberOf(m_minutesText) == 0
                   && numberOf(m_secondsText) == 1;
        break;
    case Kind::Rest:
        t.timeUp = numberOf(m_minutesText) == 0 && numberOf(m_secondsText) == 0;
        break;
    }
    return t;
}
