#pragma once

#include "platform/ExamWindow.h"
#include "report/Marking.h"
#include "report/ReportCard.h"
#include "report/Review.h"

class QLabel;

// The report card (karname). It owns the marked run: its load reads the marks once, keeps
// every subject's review and the tallies made from them, computes the card and fills
// Text1..Text9. Whatever shows or prints the review reads it here. Command1 prints the
// window, Command2 leaves.
class ReportCardWindow : public ExamWindow
{
    Q_OBJECT
public:
    ReportCardWindow();

    // Marks through the reader, computes and fills the boxes; runs once.
    void load(const BoxReader &isBoxMarked);

    const Tallies &tallies() const { return m_tallies; }
    const QList<SubjectReview> &reviews() const { return m_reviews; }

signals:
    void exitPressed();
    // A subject row's name was clicked: the review of that subject window.
    void reviewRequested(const QString &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void print();
    void makeReviewLink(QLabel *label, const QString &window);
    // The card's heading and every row with its figure, read as the window opens.
    void describeFigures();

    QList<SubjectReview> m_reviews;
    Tallies m_tallies;
    bool m_loaded = false;
};
