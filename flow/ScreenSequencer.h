#pragma once

#include "exam/ExamRun.h"
#include "exam/WindowId.h"

#include <QObject>

#include <memory>
#include <span>

class ClockStrip;
class ExamWindow;
class ExamWindows;
class PreparingScreen;
class ProgramEnd;
class ReportCardWindow;
class RestScreen;
class RunPreparation;
class SubjectWindow;
class TimeSource;
class WindowWiring;
enum class Section;
struct Subject;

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

// Takes one candidate through one exam run: the transitions, as fixed lists of shows and
// hides, and the stage each one moves the run to. The run's data lives in the ExamRun it
// owns, the windows in ExamWindows (made from the table in WindowTable the first time
// anything shows, hides or reads them); WindowWiring connects each window as it is made, and
// RunPreparation does what the run prepares meanwhile.
//
// A click travels: a window's signal (say exit2's Yes) -> WindowWiring -> the transition
// windowEvent names for that window (endGeneralSection) -> its shows and hides, and what the
// run prepares meanwhile (load1 comes, the general windows go, their clock stops). Making a
// window moves nothing on.
class ScreenSequencer : public QObject
{
    Q_OBJECT
public:
    ScreenSequencer(TimeSource &time, ProgramEnd &programEnd);
    ~ScreenSequencer() override;

    // Shows the start window.
    void start();

    ExamStage stage() const { return m_stage; }
    const ExamRun &run() const { return m_run; }

    // The window, made on first use: reading a window makes it, as showing or hiding it does.
    ExamWindow *window(WindowId id);
    // The window if it has been made, else nullptr; never makes.
    ExamWindow *existing(WindowId id) const;
    // A subject window built ahead and not yet used, else nullptr. Nothing of it shows;
    // its first use makes it `existing` as though it were made then.
    ExamWindow *builtAhead(WindowId id) const;
    // Whether subject windows are still waiting to be built ahead.
    bool isBuildingAhead() const;

    // A subject window, made on first use like any window.
    SubjectWindow *subjectWindow(const Subject &subject);
    // The windows of their kind if they exist, else nullptr; these never make.
    PreparingScreen *preparingScreen(WindowId id) const;
    ClockStrip *clockStrip(WindowId id) const;
    RestScreen *restScreen() const;
    ReportCardWindow *reportCard() const;

    // The transition a window's own event fires: the start button, a preparing screen's
    // hand-off, a clock reaching its end, a dialog's Yes, a subject window's end button, the
    // card's exit, the analysis's back button.
    void windowEvent(WindowId id);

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
    void goToSubject(const Subject &from, const Subject &target);
    // The review after the report card. Reviewing is part of the Report stage: the card
    // is hidden while a subject window is shown in review mode, and no clock runs.
    void openReview(const Subject &subject);
    void backToReportCard();
    // The analysis of the run, from the report card and back; also part of the Report stage.
    void openAnalysis();
    void backFromAnalysis();
    // Every window closes at once and nothing further runs.
    void endProgram();

private:
    // The general section ends: the screen that follows comes, and the first time the
    // general windows go and their clock stops.
    void leaveGeneral(WindowId screen);
    void leaveSpecialized();

    // Time on screen counts while a subject window shows in its section, not in its review.
    void show(WindowId id);
    void hide(WindowId id);
    void hideAll(std::span<const WindowId> ids);
    bool isVisible(WindowId id) const;
    SubjectWindow *reviewing() const;

    TimeSource &m_time;
    ProgramEnd &m_programEnd;
    ExamRun m_run;
    // The windows go before the wiring they were connected through.
    std::unique_ptr<WindowWiring> m_wiring;
    std::unique_ptr<ExamWindows> m_windows;
    std::unique_ptr<RunPreparation> m_preparation;
    ExamStage m_stage = ExamStage::Start;
};
