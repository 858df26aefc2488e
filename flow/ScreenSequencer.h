#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <memory>

class ClockStrip;
class EndScreen;
class ExamWindow;
class PreparingScreen;
class ProgramEnd;
class ReportCardWindow;
class RestScreen;
class StartWindow;
class SubjectWindow;
class TimeSource;
class YesNoDialog;

enum class ExamStage {
    Start,
    PreparingGeneral,
    GeneralSection,
    PreparingRest,
    Rest,
    PreparingSpecialized,
    SpecializedSection,
    PreparingReport,
    Report,
    EndScreen,
    Terminated,
};

// Takes one candidate through one exam run. It owns the 23 windows, each created the
// first time anything shows, hides or reads it, and holds no stage of its own: the
// stage follows from what is visible and which clock runs.
class ScreenSequencer : public QObject
{
    Q_OBJECT
public:
    ScreenSequencer(TimeSource &time, ProgramEnd &programEnd);
    ~ScreenSequencer() override;

    // Shows the start window.
    void start();

    ExamStage stage() const;
    bool hasEnded() const { return m_ended; }

    // The window of that name, created (with its load actions) on first use.
    ExamWindow *window(const QString &name);
    // The window if it has been created, else nullptr; never creates.
    ExamWindow *existing(const QString &name) const;
    // A subject window built ahead and not yet used, else nullptr. Nothing of it shows;
    // its first use makes it `existing` as though it were created then.
    ExamWindow *builtAhead(const QString &name) const;
    // Whether subject windows are still waiting to be built ahead.
    bool isBuildingAhead() const { return !m_toBuild.isEmpty(); }

    StartWindow *startWindow();
    PreparingScreen *preparingScreen(const QString &name);
    ClockStrip *clockStrip(const QString &name);
    SubjectWindow *subjectWindow(const QString &name);
    YesNoDialog *dialog(const QString &name);
    RestScreen *restScreen();
    ReportCardWindow *reportCard();
    EndScreen *endScreen();

    // The transitions.
    void beginPreparingGeneral();
    void beginGeneralSection();
    void askLeaveExam();
    void leaveExam();
    void askEndGeneral();
    void endGeneralSection();
    void generalTimeUp();
    void beginRest();
    void beginSpecializedSection();
    void restTimeUp();
    void beginSpecializedDirect();
    void askEndSpecialized();
    void endSpecializedSection();
    void specializedTimeUp();
    void showReportCard();
    void leaveReportCard();
    void endScreenTimeUp();
    // Subject navigation: show the target, then hide the window it was pressed in
    // (and in the general section the third general window).
    void goToSubject(const QString &from, const QString &target);
    // The review after the report card. Reviewing is part of the Report stage: the card
    // is hidden while a subject window is shown in review mode, and no clock runs.
    void openReview(const QString &window);
    void backToReportCard();
    // Prints the review of all ten subjects on the default printer; a missing printer
    // or a failed job is ignored.
    void printReview();

private:
    std::unique_ptr<ExamWindow> create(const QString &name);
    void buildAhead(const QStringList &names);
    void postBuild();
    void buildNext();
    void runLoadActions(const QString &name);
    void connectWindow(ExamWindow *w);
    void show(const QString &name);
    void hide(const QString &name);
    bool isVisible(const QString &name) const;
    bool clockRunning(const QString &name) const;
    bool reviewing() const;
    void endProgram();
    void onCloseRequested(const QString &name);

    TimeSource &m_time;
    ProgramEnd &m_programEnd;
    std::map<QString, std::unique_ptr<ExamWindow>> m_windows;
    // Subject windows built, hidden, while a preparing screen waits, so a candidate's first
    // visit costs no more than a later one. One per turn of the event loop, so the preparing
    // screen's dots keep their beat; no timer, so time runs exactly as without them.
    std::map<QString, std::unique_ptr<ExamWindow>> m_builtAhead;
    QStringList m_toBuild;
    bool m_buildPosted = false;
    bool m_ended = false;
};
