#pragma once

#include "platform/ExamWindow.h"

class QCheckBox;
class QPushButton;

// The start window (Form1): the exam's rules, the agree box and the start button.
class StartWindow : public ExamWindow
{
    Q_OBJECT
public:
    explicit StartWindow(TimeSource &time);

signals:
    void startPressed();

private:
    QCheckBox *m_agree;
    QPushButton *m_start;
};
