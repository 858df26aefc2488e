#pragma once

#include "platform/ExamWindow.h"

// A modeless yes/no question (form20, exit2, exit3). No hides it; Yes is the flow's business.
class YesNoDialog : public ExamWindow
{
    Q_OBJECT
public:
    explicit YesNoDialog(const QString &name);

signals:
    void yes();
};
