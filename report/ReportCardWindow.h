#pragma once

#include "platform/ExamWindow.h"
#include "report/Marking.h"
#include "report/ReportCard.h"

class QLabel;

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
    // A subject row's name was clicked: the review of that subject window.
    void reviewRequested(const QString &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void print();
    void makeReviewLink(QLabel *label, const QString &window);

    Tallies m_tallies;
    bool m_loaded = false;
};
