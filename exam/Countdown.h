#pragma once

#include <QString>

// The time of one clock, held as decimal text and converted on every tick. It is the one
// source of what a clock shows: its labels and its spoken name are written from display(),
// and the 30-minute rule asks displayedMinutes(); nothing reads a label back.
class Countdown
{
public:
    enum class Kind { General, Specialized, Rest };

    // The figures the clock's labels show (Label22, Label26, Label28). Before the first tick
    // they are the labels' captions at creation, 0 : 59 : 0; the general clock never writes
    // its hours, and the specialized clock's roll-over leaves the figures as they were.
    struct Display
    {
        QString hours = QStringLiteral("0");
        QString minutes = QStringLiteral("59");
        QString seconds = QStringLiteral("0");
    };

    // What one tick asks the clock window to do besides showing the new figures.
    struct Tick
    {
        bool showWarning = false;
        bool timeUp = false;
    };

    explicit Countdown(Kind kind);

    Tick tick();

    const Display &display() const { return m_display; }
    int displayedMinutes() const { return m_display.minutes.toInt(); }

private:
    Kind m_kind;
    QString m_hoursText;
    QString m_minutesText;
    QString m_secondsText;
    Display m_display;
};
