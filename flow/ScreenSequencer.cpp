/*
 * Drives the exam from the start window to the end. windowEvent maps a window's signal, by its id,
 * to a transition, and each transition shows and hides windows, starts and ends the run's
 * sections, stops clocks and moves m_stage on. show and hide also start and stop the run's screen
 * time for subject windows, except that a window shown in review starts none. ExamWindows makes
 * windows on first use and passes each new one to WindowWiring::connectWindow, so several
 * transitions call window(id) first to be sure a window exists before acting on it.
 */
#include "flow/ScreenSequencer.h"

#include "exam/ExamCatalogue.h"
#include "flow/ClockStrip.h"
#include "flow/ExamWindows.h"
#include "flow/PreparingScreen.h"
#include "flow/RestScreen.h"
#include "flow/RunPreparation.h"
#include "flow/WindowTable.h"
#include "flow/WindowWiring.h"
#include "platform/ProgramEnd.h"
#include "platform/Time.h"
#include "report/ReportCardWindow.h"
#include "sheets/SubjectWindow.h"

using W = WindowId;

namespace {

std::span<const WindowId> sectionWindows(Section section) { return WindowTable::subjectWindows(section); }
WindowId firstWindow(Section section) { return ExamCatalogue::instance().firstWindow(section); }

} // namespace

ScreenSequencer::ScreenSequencer(TimeSource &time, ProgramEnd &programEnd)
    : m_time(time)
    , m_programEnd(programEnd)
    , m_run([&time] { return time.now(); })
{
    // The lambda dereferences m_wiring, which is set on the next line, so no window may be made
    // before then.
    m_windows = std::make_unique<ExamWindows>(time, m_run, [this](ExamWindow *w) { m_wiring->connectWindow(w); });
    m_wiring = std::make_unique<WindowWiring>(*this, *m_windows);
    m_preparation = std::make_unique<RunPreparation>(*m_windows, m_run);
}

ScreenSequencer::~ScreenSequencer() = default;

void ScreenSequencer::start() { show(W::Form1); }

// ---- windows ---------------------------------------------------------------------------

ExamWindow *ScreenSequencer::window(WindowId id) { return m_windows->get(id); }
ExamWindow *ScreenSequencer::existing(WindowId id) const { return m_windows->existing(id); }
ExamWindow *ScreenSequencer::builtAhead(WindowId id) const { return m_windows->builtAhead(id); }
bool ScreenSequencer::isBuildingAhead() const { return m_windows->isBuildingAhead(); }

SubjectWindow *ScreenSequencer::subjectWindow(const Subject &subject)
{
    return static_cast<SubjectWindow *>(window(subject.window));
}
PreparingScreen *ScreenSequencer::preparingScreen(WindowId id) const
{
    return qobject_cast<PreparingScreen *>(existing(id));
}
ClockStrip *ScreenSequencer::clockStrip(WindowId id) const { return qobject_cast<ClockStrip *>(existing(id)); }
RestScreen *ScreenSequencer::restScreen() const { return qobject_cast<RestScreen *>(existing(W::recover)); }
ReportCardWindow *ScreenSequencer::reportCard() const
{
    return qobject_cast<ReportCardWindow *>(existing(W::karname));
}

void ScreenSequencer::show(WindowId id)
{
    ExamWindow *w = window(id);
    w->showExam();
    // Review visits of a subject window start no screen time.
    if (const Subject *subject = ExamCatalogue::instance().subject(id);
        subject && !static_cast<SubjectWindow *>(w)->isInReview())
        m_run.startScreenTime(*subject);
}

void ScreenSequencer::hide(WindowId id)
{
    // window(id) makes the window if it never existed, so hiding an unmade id still builds and
    // wires it.
    window(id)->hide();
    if (const Subject *subject = ExamCatalogue::instance().subject(id))
        m_run.stopScreenTime(*subject);
}

void ScreenSequencer::hideAll(std::span<const WindowId> ids)
{
    for (const WindowId id : ids)
        hide(id);
}

bool ScreenSequencer::isVisible(WindowId id) const
{
    const ExamWindow *w = existing(id);
    // Uses existing, not window, so asking never makes a window.
    return w && w->isVisible();
}

SubjectWindow *ScreenSequencer::reviewing() const
{
    // Returns the first visible window in review in catalogue order, or nullptr when there is
    // none.
    for (const Subject &subject : ExamCatalogue::instance().subjects()) {
        auto *w = static_cast<SubjectWindow *>(existing(subject.window));
        if (w && w->isVisible() && w->isInReview())
            return w;
    }
    return nullptr;
}

// ---- transitions -----------------------------------------------------------------------

void ScreenSequencer::windowEvent(WindowId id)
{
    if (const Subject *subject = ExamCatalogue::instance().subject(id)) {
        // A signal from any subject window asks to end that window's section.
        subject->section == Section::General ? askEndGeneral() : askEndSpecialized();
        return;
    }
    switch (id) {
    case W::Form1: beginPreparingGeneral(); break;
    case W::Form4: beginGeneralSection(); break;
    case W::Form3: generalTimeUp(); break;
    case W::load1: beginRest(); break;
    case W::recover: restTimeUp(); break;
    case W::load5: beginSpecializedDirect(); break;
    case W::timer: specializedTimeUp(); break;
    case W::load2: showReportCard(); break;
    case W::karname: leaveReportCard(); break;
    case W::payan: endScreenTimeUp(); break;
    case W::form20: leaveExam(); break;
    case W::exit2: endGeneralSection(); break;
    case W::exit3: endSpecializedSection(); break;
    case W::tahlil: backFromAnalysis(); break;
    default: break; // the subject windows, above
    }
}

void ScreenSequencer::beginPreparingGeneral()
{
    m_stage = ExamStage::PreparingGeneral;
    hide(W::Form1);
    // The preparing screen waits three seconds: meanwhile the general booklets decode and
    // their windows are built, hidden, once their pictures are in.
    window(W::Form4);
    m_preparation->prepareSection(Section::General);
    show(W::Form4);
}

void ScreenSequencer::beginGeneralSection()
{
    m_stage = ExamStage::GeneralSection;
    m_run.startSection(Section::General);
    show(firstWindow(Section::General));
    show(W::Form3);
    // Form4 is not hidden here; it stays underneath, disabled, until beginRest or
    // beginSpecializedDirect hides it.
    window(W::Form4)->setEnabled(false);
}

void ScreenSequencer::askLeaveExam() { show(W::form20); }

void ScreenSequencer::leaveExam() { endProgram(); }

void ScreenSequencer::askEndGeneral() { show(W::exit2); }

void ScreenSequencer::endGeneralSection()
{
    // The 30-minute rule: the minutes the general clock shows, seconds ignored.
    leaveGeneral(clockStrip(W::Form3)->displayedMinutes() >= 30 ? W::load5 : W::load1);
}

void ScreenSequencer::generalTimeUp() { leaveGeneral(W::load1); }

void ScreenSequencer::leaveGeneral(WindowId screen)
{
    // Made first so the chosen preparing screen's 3000 ms wait starts before the preparation work.
    window(screen);
    // exit2 stays open underneath until the specialized section ends: its Yes again only
    // brings the screen back.
    if (m_stage == ExamStage::GeneralSection) {
        m_stage = screen == W::load1 ? ExamStage::PreparingRest : ExamStage::PreparingSpecialized;
        // The specialized booklets are prepared on both paths; the tea cup only when the rest
        // comes.
        m_preparation->prepareSection(Section::Specialized);
        if (screen == W::load1)
            m_preparation->prepareRest();
        hide(W::Form3);
        // With Form3's clock stopped, its time up cannot call leaveGeneral again.
        clockStrip(W::Form3)->stopClock();
        m_run.endSection(Section::General);
        hideAll(sectionWindows(Section::General));
    }
    show(screen);
}

void ScreenSequencer::beginRest()
{
    m_stage = ExamStage::Rest;
    show(W::recover);
    // The general windows went as load1 came.
    hide(W::Form4);
}

void ScreenSequencer::beginSpecializedSection()
{
    m_stage = ExamStage::SpecializedSection;
    m_run.startSection(Section::Specialized);
    show(W::timer);
    show(firstWindow(Section::Specialized));
    hide(W::recover);
    // Stopping the rest clock keeps its time up, which ends the program, from firing during the
    // section.
    restScreen()->stopClock();
}

// Running out the rest ends the whole program rather than starting the specialized section.
void ScreenSequencer::restTimeUp() { endProgram(); }

void ScreenSequencer::beginSpecializedDirect()
{
    m_stage = ExamStage::SpecializedSection;
    m_run.startSection(Section::Specialized);
    show(firstWindow(Section::Specialized));
    show(W::timer);
    // The general windows went as load5 came.
    hide(W::Form4);
}

void ScreenSequencer::askEndSpecialized() { show(W::exit3); }

void ScreenSequencer::endSpecializedSection()
{
    hide(W::exit3);
    leaveSpecialized();
}

void ScreenSequencer::specializedTimeUp() { leaveSpecialized(); }

void ScreenSequencer::leaveSpecialized()
{
    // Made first so load2's 3000 ms wait starts here.
    window(W::load2);
    // Both exit3's Yes and the timer's time up arrive here; only the first ends the section.
    if (m_stage == ExamStage::SpecializedSection) {
        m_stage = ExamStage::PreparingReport;
        hide(W::timer);
        clockStrip(W::timer)->stopClock();
        m_run.endSection(Section::Specialized);
        // exit2 was left open underneath after its Yes; it goes with the specialized section.
        hide(W::exit2);
        hideAll(sectionWindows(Section::Specialized));
    }
    show(W::load2);
}

void ScreenSequencer::showReportCard()
{
    m_stage = ExamStage::Report;
    // Made before marking because markRun reaches the card through existing, which gives nullptr
    // for a window never made.
    window(W::karname);
    hide(W::load2);
    // exit3 is still open here when the time ran out while it asked.
    hide(W::exit3);
    // Marking runs while no screen is up between load2 and the card, so the card shows the results
    // as it opens.
    m_preparation->markRun();
    show(W::karname);
}

void ScreenSequencer::leaveReportCard()
{
    m_stage = ExamStage::EndScreen;
    hide(W::karname);
    show(W::payan);
}

void ScreenSequencer::endScreenTimeUp() { endProgram(); }

void ScreenSequencer::goToSubject(const Subject &from, const Subject &target)
{
    // In the review the buttons move between the reviews of the section.
    SubjectWindow *leaving = subjectWindow(from);
    // Read before anything changes, since target enters review and from leaves it below.
    const bool review = leaving->isInReview();
    // Target enters review before it is shown, so show starts no screen time for it.
    if (review)
        subjectWindow(target)->enterReview();
    show(target.window);
    hide(from.window);
    if (review)
        leaving->leaveReview();
    // In the general section every other general window is hidden too, so only the target stays
    // up.
    if (from.section == Section::General) {
        for (const Subject &other : ExamCatalogue::instance().subjects(Section::General))
            if (&other != &from && &other != &target)
                hide(other.window);
    }
}

void ScreenSequencer::openReview(const Subject &subject)
{
    // Only from the report card on screen: the review exists once the card was reached.
    if (!isVisible(W::karname))
        return;
    // Entering review before showing keeps screen time from starting for the review.
    subjectWindow(subject)->enterReview();
    show(subject.window);
    hide(W::karname);
}

void ScreenSequencer::backToReportCard()
{
    SubjectWindow *reviewed = reviewing();
    if (!reviewed)
        return;
    show(W::karname);
    hide(reviewed->subject().window);
    reviewed->leaveReview();
}

void ScreenSequencer::openAnalysis()
{
    // Opens the analysis only from a report card on screen; any other call does nothing.
    if (!isVisible(W::karname))
        return;
    show(W::tahlil);
    hide(W::karname);
}

void ScreenSequencer::backFromAnalysis()
{
    if (!isVisible(W::tahlil))
        return;
    show(W::karname);
    hide(W::tahlil);
}

// ---- ending ----------------------------------------------------------------------------

void ScreenSequencer::endProgram()
{
    m_stage = ExamStage::Terminated;
    // Stopped first so no queued build makes a window after the windows are hidden.
    m_windows->stopBuildingAhead();
    m_time.stopAll();
    // Only windows that exist are hidden; none is made here.
    m_windows->forEachExisting([](ExamWindow *w) { w->hide(); });
    m_programEnd.end();
}
