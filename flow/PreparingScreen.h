#pragma once

#include "platform/ExamWindow.h"

struct PreparingFacts;

class TimeSource;

// A preparing screen (Form4, load1, load5, load2): "Loading" with four animated dots
// and a message, handing the run on once, 3000 ms after it was created: Timer5 stops
// itself as it fires.
class PreparingScreen : public ExamWindow
{
    Q_OBJECT
public:
    PreparingScreen(WindowId id, const PreparingFacts &facts, TimeSource &time);

signals:
    void handOff();
};
