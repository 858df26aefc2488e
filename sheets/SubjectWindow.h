#pragma once

#include "platform/ExamWindow.h"
#include "sheets/AnswerSheet.h"

class BookletViewer;
struct Subject;

// The window of one subject: booklet, answer sheet, subject buttons, withdraw and end buttons.
class SubjectWindow : public ExamWindow
{
    Q_OBJECT
public:
    explicit SubjectWindow(const Subject &subject);

    const Subject &subject() const { return m_subject; }
    const AnswerSheet &sheet() const { return m_sheet; }
    BookletViewer &viewer() const { return *m_viewer; }

signals:
    void withdrawRequested();
    void endSectionRequested();
    void subjectRequested(const QString &window);

private:
    const Subject &m_subject;
    AnswerSheet m_sheet;
    BookletViewer *m_viewer;
};
