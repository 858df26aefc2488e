#pragma once

#include "exam/ExamCatalogue.h"
#include "platform/ExamWindow.h"

#include <QHash>

#include <array>

class ExamRun;
class QLabel;
class QLineEdit;
struct Subject;

// The report card (karname): the card's figures of the marked run in Text1..Text9, and
// each subject row's name a way into that subject's review. Command1 prints the window,
// Command2 leaves, Command3 opens the analysis of the run.
class ReportCardWindow : public ExamWindow
{
    Q_OBJECT
public:
    ReportCardWindow(const ExamRun &run, TimeSource &time);

    // Fills the boxes from the run, which must have been marked; runs once.
    void load();

signals:
    void exitPressed();
    // A subject row's name was clicked: the review of that subject.
    void reviewRequested(const Subject &subject);
    void analysisRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeReviewLink(QLabel *label, const Subject &subject);
    // The card's heading and every row with its figure, read as the window opens.
    void describeFigures();

    const ExamRun &m_run;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    std::array<QLineEdit *, reportRowCount> m_boxes{};
    QHash<const QLabel *, const Subject *> m_reviewLinks; // the row names, to their subject
    bool m_loaded = false;
};
