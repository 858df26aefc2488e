#pragma once

#include "platform/ExamWindow.h"
#include "sheets/AnswerSheet.h"

class BookletViewer;
class QPushButton;
struct Subject;
struct SubjectReview;

// The window of one subject: booklet, answer sheet, subject buttons, withdraw and end buttons.
class SubjectWindow : public ExamWindow
{
    Q_OBJECT
public:
    explicit SubjectWindow(const Subject &subject);

    const Subject &subject() const { return m_subject; }
    const AnswerSheet &sheet() const { return m_sheet; }
    BookletViewer &viewer() const { return *m_viewer; }

    // The sheet as it stands, against the key.
    SubjectReview review() const;
    // The one switch into the review after the report card: the sheet freezes and shows
    // each question's result, the title area the counts, and the withdraw and end buttons
    // give way to back (also Esc) and print. There is no way back into the exam.
    void enterReview();
    bool isInReview() const { return m_sheet.isInReview(); }

signals:
    void withdrawRequested();
    void endSectionRequested();
    void subjectRequested(const QString &window);
    void backToReportRequested();
    void printReviewRequested();

private:
    void escape();

    const Subject &m_subject;
    AnswerSheet m_sheet;
    BookletViewer *m_viewer;
    QPushButton *m_withdraw;
    QPushButton *m_end;
    QPushButton *m_back = nullptr;
};
