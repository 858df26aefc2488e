#pragma once

#include "flow/Countdown.h"
#include "platform/ExamWindow.h"

class IntervalTimer;
class QLabel;
class TimeSource;

// A section's clock strip along the top of the screen (Form3 for the general section,
// timer for the specialized one). Its clock starts when the window is created.
class ClockStrip : public ExamWindow
{
    Q_OBJECT
public:
    ClockStrip(const QString &name, Countdown::Kind kind, TimeSource &time);

    // A stopped clock never ticks again.
    void stopClock();
    bool isRunning() const;
    // The minutes the strip shows, for the 30-minute rule.
    int displayedMinutes() const { return m_countdown.displayedMinutes(); }

signals:
    void timeUp();
    // Tab on the strip, which holds no control: the keyboard belongs to the window below.
    // The strip never takes the keyboard, so this only follows a key sent to it directly.
    void keyboardPassed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onTick();
    void showTime();

    Countdown m_countdown;
    IntervalTimer *m_timer;
    QLabel *m_hours;
    QLabel *m_minutes;
    QLabel *m_seconds;
    QLabel *m_warning;
};
