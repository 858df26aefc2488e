#pragma once

#include "exam/Countdown.h"

#include <QObject>

class IntervalTimer;
class QLabel;
class QWidget;
class TimeSource;

// A countdown shown in a window's labels, ticking once a second from its creation: the one
// clock display of the section strips and the rest screen.
class CountdownClock : public QObject
{
    Q_OBJECT
public:
    // The figures' labels; the rest clock has no hours.
    struct Labels
    {
        QLabel *hours = nullptr;
        QLabel *minutes = nullptr;
        QLabel *seconds = nullptr;
    };

    // Shows the creation captions and starts the window's Timer1.
    CountdownClock(Countdown::Kind kind, TimeSource &time, QWidget *window, Labels labels);

    // A stopped clock never ticks again.
    void stop();
    bool isRunning() const;
    const Countdown &countdown() const { return m_countdown; }
    // The time as its figures show it, as a screen reader says it.
    QString spokenTime() const;

signals:
    // After each tick's figures are shown.
    void ticked(const Countdown::Tick &tick);

private:
    void show();

    Countdown m_countdown;
    Labels m_labels;
    IntervalTimer *m_timer;
};
