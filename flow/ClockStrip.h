#pragma once

#include "exam/Countdown.h"
#include "platform/ExamWindow.h"

class CountdownClock;
class QLabel;
class TimeSource;

// A section's clock strip along the top of the screen (Form3 for the general section,
// timer for the specialized one). Its clock starts when the window is created.
class ClockStrip : public ExamWindow
{
    Q_OBJECT
public:
    ClockStrip(WindowId id, Countdown::Kind kind, TimeSource &time);

    // A stopped clock never ticks again.
    void stopClock();
    bool isRunning() const;
    // The minutes the strip shows, for the 30-minute rule.
    int displayedMinutes() const;
    // The time left as the figures show it, as a screen reader says it.
    QString spokenTime() const;

signals:
    void timeUp();
    // Tab on the strip, which holds no control: the keyboard belongs to the window below.
    // The strip never takes the keyboard, so this only follows a key sent to it directly.
    void keyboardPassed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onTick(const Countdown::Tick &tick);

    CountdownClock *m_clock;
    QLabel *m_warning;
};
