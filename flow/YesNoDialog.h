#pragma once

#include "platform/ExamWindow.h"

class QPushButton;
struct DialogFacts;

// A modeless yes/no question (form20, exit2, exit3). No hides it; Yes is the flow's business.
class YesNoDialog : public ExamWindow
{
    Q_OBJECT
public:
    YesNoDialog(WindowId id, const DialogFacts &facts, TimeSource &time);

signals:
    void yes();

protected:
    // No takes the focus, with its mark, at every opening, however the last one ended.
    void prepareToShow() override;
    void showEvent(QShowEvent *event) override;
    // Esc answers No, as in any desktop dialog.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showFocusMark();

    QPushButton *m_no;
};
