/*
 * Steps one clock down by a second per tick, keeping hours, minutes and seconds as decimal text
 * that is parsed and rewritten at each step, so the figures carry no leading zero. Seconds start
 * at 60, and a tick that finds them at 0 first takes a minute off and refills them to 60.
 */
#include "flow/Countdown.h"

namespace {

int numberOf(const QString &text) { return text.toInt(); }
QString textOf(int number) { return QString::number(number); }

} // namespace

Countdown::Countdown(Kind kind)
    : m_kind(kind)
    , m_minutesText(kind == Kind::General ? "59" : kind == Kind::Specialized ? "39" : "4")
    , m_secondsText("60")
{
    if (kind == Kind::Specialized)
        m_hoursText = "1";
}

Countdown::Tick Countdown::tick()
{
    // Rest starts at 4 and 60: the first tick gives 4:59, and the 300th gives 0:0, which is time
    // up.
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
        // The general warning holds only through minute 7, while the specialized one stays from
        // 0:7:59 down.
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
        t.timeUp = numberOf(m_hoursText) == 0 && numberOf(m_minutesText) == 0
                   && numberOf(m_secondsText) == 1;
        break;
    case Kind::Rest:
        t.timeUp = numberOf(m_minutesText) == 0 && numberOf(m_secondsText) == 0;
        break;
    }
    return t;
}
