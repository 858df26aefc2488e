#pragma once

#include "platform/ExamWindow.h"

struct PreparingFacts;

class IntervalTimer;
class TimeSource;

// A preparing screen (Form4, load1, load5, load2): "Loading" with four animated dots
// and a message, handing the run on 3000 ms after it was created.
class PreparingScreen : public ExamWindow
{
    Q_OBJECT
public:
    PreparingScreen(const QString &name, const PreparingFacts &facts, TimeSource &time);

    // Timer5 stops itself in the hand-off, so each screen hands off once.
    void stopHandOff();

signals:
    void handOff();

private:
    IntervalTimer *m_handOff;
};
