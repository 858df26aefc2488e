#pragma once

#include "platform/ExamWindow.h"

class TimeSource;

// The end screen (payan): shown for three seconds, then the program ends.
class EndScreen : public ExamWindow
{
    Q_OBJECT
public:
    explicit EndScreen(TimeSource &time);

signals:
    void timeUp();
};
