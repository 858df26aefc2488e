#pragma once

#include "flow/Countdown.h"
#include "platform/ExamWindow.h"

class IntervalTimer;
class QLabel;
class TimeSource;

// The five-minute rest between the sections (recover), with its own clock.
class RestScreen : public ExamWindow
{
    Q_OBJECT
public:
    explicit RestScreen(TimeSource &time);

    // The tea cup.
    static QString picturePath();

    void stopClock();
    bool isRunning() const;

signals:
    void startPressed();
    void timeUp();

private:
    void onTick();
    void showTime();

    Countdown m_countdown;
    IntervalTimer *m_timer;
    QLabel *m_minutes;
    QLabel *m_seconds;
    QLabel *m_message;
};
