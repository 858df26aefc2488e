#pragma once

#include <QString>

// The time of one clock, held as decimal text and converted on every tick, so the
// figures shown are exactly the fields' texts.
class Countdown
{
public:
    enum class Kind { General, Specialized, Rest };

    // What one tick asks the clock window to show and do.
    struct Tick
    {
        QString seconds; // caption of Label28
        QString minutes; // caption of Label26
        QString hours;   // caption of Label22; empty when the clock does not write it
        bool showWarning = false;
        bool timeUp = false;
    };

    explicit Countdown(Kind kind);

    Tick tick();

    Kind kind() const { return m_kind; }
    const QString &hoursText() const { return m_hoursText; }
    const QString &minutesText() const { return m_minutesText; }
    const QString &secondsText() const { return m_secondsText; }

private:
    Kind m_kind;
    QString m_hoursText;
    QString m_minutesText;
    QString m_secondsText;
};
