#pragma once

#include "platform/ExamWindow.h"
#include "report/Marking.h"
#include "report/ReportCard.h"

// The report card (karname). It owns the tallies: its load marks the sheets once,
// computes the card and fills Text1..Text9. Command1 prints the window, Command2 leaves.
class ReportCardWindow : public ExamWindow
{
    Q_OBJECT
public:
    ReportCardWindow();

    // Marks through the reader, computes and fills the boxes; runs once.
    void load(const BoxReader &isBoxMarked);

    const Tallies &tallies() const { return m_tallies; }

signals:
    void exitPressed();

private:
    void print();

    Tallies m_tallies;
    bool m_loaded = false;
};
