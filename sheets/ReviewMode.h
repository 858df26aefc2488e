#pragma once

#include "exam/Review.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class AnswerSheet;
class BookletViewer;
class QLabel;
class QPushButton;
class QTextBrowser;
class QWidget;

// The review of one subject window after the report card. Being in review means this object
// exists, owned by its window. The sheet's marks are frozen already (ExamRun::mark froze them
// for the card), so the review only shows them: it lays a result row over each question (the
// key's square green, wrong marks red, the score beside them), shows the counts and the time
// spent by the title, and puts back (also Esc) and print where withdraw and end stood.
// Selecting a question (a click on its row, the keyboard on one of its boxes, the booklet list
// reaching it) shows why its key is right in a panel over the foot of the booklet, below the
// question, which the booklet brings to its top. Deleting the object leaves the review and
// brings withdraw and end back; the marks stay frozen. The window holds it and deletes it
// before its own controls go.
class ReviewMode : public QObject
{
    Q_OBJECT
public:
    // Where the review's controls stand, in twips on the window.
    struct Places
    {
        QRect back;  // withdraw's place
        QRect print; // end's place
        QRect title; // the subject's title; the counts go beside it
    };

    ReviewMode(QWidget *window, AnswerSheet &sheet, BookletViewer &viewer, const SubjectReview &review,
               qint64 timeOnScreenMs, const Places &places, QList<QPushButton *> replaced);
    ~ReviewMode() override;

    QPushButton *backButton() const { return m_back; }
    // The question whose explanation shows; 0 before any is selected.
    int selectedQuestion() const { return m_selected; }
    // Shows the question's explanation; the booklet brings it to the top when `scroll`.
    void select(int question, bool scroll);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void backRequested();
    void printRequested();

private:
    // The panel as tall as this explanation, within its bounds, its foot on the booklet's.
    void fitExplanation(const QString &html);

    QList<QPointer<QWidget>> m_widgets; // everything the review added to the window
    QList<QPointer<QPushButton>> m_replaced;
    QPushButton *m_back;
    BookletViewer &m_viewer;
    AnswerSheet &m_sheet;
    SubjectReview m_review;
    QTextBrowser *m_explanation;
    int m_selected = 0;
};
