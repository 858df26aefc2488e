#pragma once

#include "platform/ExamWindow.h"
#include "sheets/AnswerSheet.h"

#include <memory>

class Announcer;
class BookletViewer;
class ExamRun;
class QPushButton;
class ReviewMode;
struct Subject;

// The window of one subject: booklet, answer sheet, subject buttons, withdraw and end buttons.
class SubjectWindow : public ExamWindow
{
    Q_OBJECT
public:
    // The window shows and edits the subject's marks in the run.
    SubjectWindow(const Subject &subject, ExamRun &run, TimeSource &time);
    ~SubjectWindow() override;

    const Subject &subject() const { return m_subject; }
    const AnswerSheet &sheet() const { return m_sheet; }
    BookletViewer &viewer() const { return *m_viewer; }

    // The review after the report card, of this window's part of the marked run, with the
    // time the window was on screen in its section beside the counts. The run froze the marks
    // when it was marked: leaving the review brings no way back into the exam.
    void enterReview();
    ReviewMode *review() const { return m_review.get(); }
    void leaveReview();
    bool isInReview() const { return m_review != nullptr; }

    // Speaks the text to screen readers, the keyboard staying where it is.
    void say(const QString &text);

signals:
    void withdrawRequested();
    void endSectionRequested();
    void subjectRequested(const Subject &subject);
    void backToReportRequested();
    void printReviewRequested();
    // F2: the candidate asks for the time left (the clock strip is another window, which
    // the keyboard never visits).
    void timeLeftRequested();

private:
    void escape();

    const Subject &m_subject;
    const ExamRun &m_run;
    AnswerSheet m_sheet;
    BookletViewer *m_viewer;
    QPushButton *m_withdraw;
    QPushButton *m_end;
    Announcer *m_announcer;
    std::unique_ptr<ReviewMode> m_review;
};
