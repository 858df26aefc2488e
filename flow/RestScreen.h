#pragma once

#include "exam/Countdown.h"
#include "platform/ExamWindow.h"

class CountdownClock;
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
    void describe();

    CountdownClock *m_clock;
    QLabel *m_minutes;
    QLabel *m_message;
};
