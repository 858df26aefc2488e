/*
 * Connects each newly made window's signals to the sequencer's transitions, choosing which signals
 * by the window's kind in its WindowTable row. Every slot is wrapped by unlessEnded, which checks
 * the stage at the moment the signal arrives and drops it once the run is Terminated. A window's
 * own event goes through windowEvent with its id, and the sequencer picks the transition. Other
 * signals call a named transition directly, or relay without moving the run on. The frame's close
 * button is mapped through the row's FrameClose value in frameClosed.
 */
#include "flow/WindowWiring.h"

#include "exam/ExamCatalogue.h"
#include "exam/ReviewPrintout.h"
#include "flow/ClockStrip.h"
#include "flow/ExamWindows.h"
#include "flow/PreparingScreen.h"
#include "flow/RestScreen.h"
#include "flow/ScreenSequencer.h"
#include "flow/StartWindow.h"
#include "flow/WindowTable.h"
#include "flow/YesNoDialog.h"
#include "platform/Printing.h"
#include "report/AnalysisWindow.h"
#include "report/EndScreen.h"
#include "report/ReportCardWindow.h"
#include "report/ReviewPrint.h"
#include "sheets/SubjectWindow.h"

#include <type_traits>
#include <utility>

WindowWiring::WindowWiring(ScreenSequencer &sequencer, const ExamWindows &windows)
    : m_sequencer(sequencer)
    , m_windows(windows)
{
}

// Returns a generic lambda holding f by copy. A member function pointer is called on the sequencer
// with no arguments, dropping whatever the signal carries, for example withdrawRequested to
// askLeaveExam. Anything else receives the signal's arguments forwarded.
template<typename F>
auto WindowWiring::unlessEnded(F f)
{
    return [this, f](auto &&...args) {
        if (m_sequencer.stage() == ExamStage::Terminated)
            return;
        if constexpr (std::is_member_function_pointer_v<F>)
            (m_sequencer.*f)();
        else
            f(std::forward<decltype(args)>(args)...);
    };
}

void WindowWiring::connectWindow(ExamWindow *w)
{
    const WindowFacts &facts = WindowTable::facts(w->id());
    // facts refers to the row in the static table, which lasts as long as the program.
    connect(w, &ExamWindow::closeRequested, this, unlessEnded([this, w, &facts] { frameClosed(w, facts); }));
    // Captures the id by value. One such slot serves every kind whose event should go through
    // windowEvent.
    const auto fires = unlessEnded([this, id = facts.id] { m_sequencer.windowEvent(id); });
    switch (facts.kind) {
    case WindowKind::Start:
        // Each cast relies on the window made for a row being of the class its kind names.
        connect(static_cast<StartWindow *>(w), &StartWindow::startPressed, this, fires);
        break;
    case WindowKind::Preparing:
        connect(static_cast<PreparingScreen *>(w), &PreparingScreen::handOff, this, fires);
        break;
    case WindowKind::ClockStrip: {
        auto *strip = static_cast<ClockStrip *>(w);
        connect(strip, &ClockStrip::timeUp, this, fires);
        // The strip has nothing to type into: Tab there goes on to the subject window below it.
        connect(strip, &ClockStrip::keyboardPassed, this, unlessEnded([this] {
                    // existing never makes a window, so subjects not yet made are skipped. Every
                    // made and visible subject window is activated, in catalogue order.
                    for (const Subject &subject : ExamCatalogue::instance().subjects())
                        if (ExamWindow *below = m_windows.existing(subject.window); below && below->isVisible())
                            below->activateWindow();
                }));
        break;
    }
    case WindowKind::Subject: {
        auto *subject = static_cast<SubjectWindow *>(w);
        // own refers to the window's own Subject. The lambdas below capture it by reference, and
        // Qt drops these connections when the window, their sender, is destroyed.
        const Subject &own = subject->subject();
        connect(subject, &SubjectWindow::withdrawRequested, this, unlessEnded(&ScreenSequencer::askLeaveExam));
        connect(subject, &SubjectWindow::endSectionRequested, this, fires);
        connect(subject, &SubjectWindow::subjectRequested, this,
                unlessEnded([this, &own](const Subject &target) { m_sequencer.goToSubject(own, target); }));
        connect(subject, &SubjectWindow::backToReportRequested, this, unlessEnded(&ScreenSequencer::backToReportCard));
        // Only the review on screen prints; a missing printer or a failed job is ignored.
        connect(subject, &SubjectWindow::printReviewRequested, this, unlessEnded([this, subject] {
                    // A subject window that is hidden, or shown in its section rather than in
                    // review, prints nothing.
                    if (!subject->isVisible() || !subject->isInReview())
                        return;
                    // The printout is built from the run as it stands when the request arrives.
                    const ReviewPrintout printout = reviewPrintout(m_sequencer.run());
                    printOnDefaultPrinter([&printout](QPrinter &printer) { return printReview(printout, printer); });
                }));
        connect(subject, &SubjectWindow::timeLeftRequested, this, unlessEnded([this, subject, &own] {
                    // The time as the section's strip shows it; none once the section is over.
                    const auto *strip = static_cast<const ClockStrip *>(
                        m_windows.existing(own.section == Section::General ? WindowId::Form3 : WindowId::timer));
                    // No strip, or a hidden one after its section, means nothing is said.
                    if (strip && strip->isVisible())
                        subject->say(strip->spokenTime());
                }));
        break;
    }
    case WindowKind::Rest: {
        auto *rest = static_cast<RestScreen *>(w);
        // The rest screen's start button calls beginSpecializedSection directly. Only its timeUp
        // goes through windowEvent.
        connect(rest, &RestScreen::startPressed, this, unlessEnded(&ScreenSequencer::beginSpecializedSection));
        connect(rest, &RestScreen::timeUp, this, fires);
        break;
    }
    case WindowKind::Dialog:
        // Only Yes is connected. No is handled inside the dialog, which hides itself.
        connect(static_cast<YesNoDialog *>(w), &YesNoDialog::yes, this, fires);
        break;
    case WindowKind::ReportCard: {
        auto *card = static_cast<ReportCardWindow *>(w);
        connect(card, &ReportCardWindow::exitPressed, this, fires);
        connect(card, &ReportCardWindow::reviewRequested, this,
                unlessEnded([this](const Subject &subject) { m_sequencer.openReview(subject); }));
        connect(card, &ReportCardWindow::analysisRequested, this, unlessEnded(&ScreenSequencer::openAnalysis));
        break;
    }
    case WindowKind::Analysis:
        connect(static_cast<AnalysisWindow *>(w), &AnalysisWindow::backRequested, this, fires);
        break;
    case WindowKind::EndScreen:
        connect(static_cast<EndScreen *>(w), &EndScreen::timeUp, this, fires);
        break;
    }
}

void WindowWiring::frameClosed(ExamWindow *w, const WindowFacts &facts)
{
    // Ignore leaves the window where it is, and Hide closes a dialog without any transition.
    switch (facts.frameClose) {
    case FrameClose::Ignore: break;
    case FrameClose::EndProgram: m_sequencer.endProgram(); break;
    case FrameClose::Hide: w->hide(); break;                                   // the same as No
    case FrameClose::LeaveReportCard: m_sequencer.leaveReportCard(); break;   // the same as its exit button
    case FrameClose::BackToReportCard: m_sequencer.backFromAnalysis(); break; // the same as its back button
    }
}
