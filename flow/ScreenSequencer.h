#pragma once

#include "report/ReviewPrint.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <map>
#include <memory>

class BuildAhead;
class ClockStrip;
class EndScreen;
class ExamWindow;
class PreparingScreen;
class ProgramEnd;
class ReportCardWindow;
class RestScreen;
class SubjectWindow;
class TimeSource;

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

// Takes one candidate through one exam run. It owns the 23 windows, each created the first
// time anything shows, hides or reads it, and holds no stage of its own: the stage follows
// from what is visible and which clock runs.
//
// How it reads: the table at the top of the .cpp lists every window (role, kind, placement,
// the transition its own event fires, its load step, what a frame close does); the
// transitions below it are the fixed lists of shows and hides. A click travels: a window's
// signal (say exit2's Yes) -> the transition its table row names (endGeneralSection) -> the
// shows and hides it lists -> a newly made window's load step (load1 hides the general
// windows and stops their clock).
class ScreenSequencer : public QObject
{
    Q_OBJECT
public:
    ScreenSequencer(TimeSource &time, ProgramEnd &programEnd);
    ~ScreenSequencer() override;

    // Shows the start window.
    void start();

    ExamStage stage() const;

    // The window of that name, created (with its load step) on first use: reading a window
    // makes it, as showing or hiding it does.
    ExamWindow *window(const QString &name);
    // The window if it has been created, else nullptr; never creates.
    ExamWindow *existing(const QString &name) const;
    // A subject window built ahead and not yet used, else nullptr. Nothing of it shows;
    // its first use makes it `existing` as though it were created then.
    ExamWindow *builtAhead(const QString &name) const;
    // Whether subject windows are still waiting to be built ahead.
    bool isBuildingAhead() const;

    // A subject window, created on first use like any window (it has no load step).
    SubjectWindow *subjectWindow(const QString &name);
    // The windows of their kind if they exist, else nullptr; these never create.
    PreparingScreen *preparingScreen(const QString &name) const;
    ClockStrip *clockStrip(const QString &name) const;
    RestScreen *restScreen() const;
    ReportCardWindow *reportCard() const;
    EndScreen *endScreen() const;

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

    // How long the subject window was on screen during its section, in ms of the time seam.
    qint64 timeOnScreen(const QString &window) const { return m_timeOnScreen.value(window); }
    // What the printed review holds; the card must have loaded.
    ReviewPrintout reviewPrintout() const;

    // One row of the table of windows.
    struct Entry;

private:
    static const Entry &entryOf(const QString &name);

    std::unique_ptr<ExamWindow> make(const QString &name);
    void connectWindow(const Entry &entry, ExamWindow *w);
    void runLoadStep(const Entry &entry);
    void onFrameClose(const Entry &entry);

    void show(const QString &name);
    void hide(const QString &name);
    void hideAll(const QStringList &names);
    void hideGeneralSection();
    void hideSpecializedSection();
    bool isVisible(const QString &name) const;
    bool clockRunning(const QString &name) const;
    bool reviewing() const;
    void endProgram();
    void startScreenTime(const QString &name);
    void stopScreenTime(const QString &name);

    TimeSource &m_time;
    ProgramEnd &m_programEnd;
    std::map<QString, std::unique_ptr<ExamWindow>> m_windows;
    std::unique_ptr<BuildAhead> m_buildAhead;
    bool m_ended = false;
    // The subject window on screen in a section, since when, and the time each has had.
    QString m_onScreen;
    qint64 m_onScreenSince = 0;
    QHash<QString, qint64> m_timeOnScreen;
};
