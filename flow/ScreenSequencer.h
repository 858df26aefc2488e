#pragma once

#include "exam/ExamRun.h"
#include "flow/ExamWindows.h"
#include "flow/WindowTable.h"

#include <QObject>

#include <type_traits>
#include <utility>

class ClockStrip;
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

// Takes one candidate through one exam run: the transitions, as fixed lists of shows and
// hides. The run's data lives in the ExamRun it owns, the windows in ExamWindows (made from
// the table in WindowTable the first time anything shows, hides or reads them). No stage is
// held: it follows from what is visible and which clock runs.
//
// A click travels: a window's signal (say exit2's Yes) -> the transition its table row names
// (endGeneralSection) -> the shows and hides it lists -> a newly made window's load step
// (load1 hides the general windows and stops their clock). Once the program has ended,
// no window's signal reaches a transition.
class ScreenSequencer : public QObject
{
    Q_OBJECT
public:
    ScreenSequencer(TimeSource &time, ProgramEnd &programEnd);
    ~ScreenSequencer() override;

    // Shows the start window.
    void start();

    ExamStage stage() const;
    const ExamRun &run() const { return m_run; }

    // The window, made (with its load step) on first use: reading a window makes it, as
    // showing or hiding it does.
    ExamWindow *window(WindowId id);
    // The window if it has been made, else nullptr; never makes.
    ExamWindow *existing(WindowId id) const { return m_windows.existing(id); }
    // A subject window built ahead and not yet used, else nullptr. Nothing of it shows;
    // its first use makes it `existing` as though it were made then.
    ExamWindow *builtAhead(WindowId id) const { return m_windows.builtAhead(id); }
    // Whether subject windows are still waiting to be built ahead.
    bool isBuildingAhead() const { return m_windows.isBuildingAhead(); }

    // A subject window, made on first use like any window (it has no load step).
    SubjectWindow *subjectWindow(const Subject &subject);
    // The windows of their kind if they exist, else nullptr; these never make.
    PreparingScreen *preparingScreen(WindowId id) const;
    ClockStrip *clockStrip(WindowId id) const;
    RestScreen *restScreen() const;
    ReportCardWindow *reportCard() const;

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
    // Prints the review of all ten subjects on the default printer; a missing printer
    // or a failed job is ignored.
    void printReview();

private:
    // A slot for a window's signal that does nothing once the program has ended.
    template<typename F>
    auto unlessEnded(F f)
    {
        return [this, f](auto &&...args) {
            if (m_ended)
                return;
            if constexpr (std::is_member_function_pointer_v<F>)
                (this->*f)();
            else
                f(std::forward<decltype(args)>(args)...);
        };
    }

    void connectWindow(const WindowFacts &facts, ExamWindow *w);
    void runLoadStep(const WindowFacts &facts);
    void onFrameClose(const WindowFacts &facts);

    void show(WindowId id);
    void hide(WindowId id);
    void hideAll(std::span<const WindowId> ids);
    void hideSpecializedSection();
    bool isVisible(WindowId id) const;
    bool clockRunning(WindowId id) const;
    SubjectWindow *reviewing() const;
    void endProgram();

    TimeSource &m_time;
    ProgramEnd &m_programEnd;
    ExamRun m_run;
    ExamWindows m_windows;
    bool m_ended = false;
};
