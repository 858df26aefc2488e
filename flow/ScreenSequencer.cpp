#include "flow/ScreenSequencer.h"

#include "exam/ExamCatalogue.h"
#include "exam/ReviewPrintout.h"
#include "flow/ClockStrip.h"
#include "flow/PreparingScreen.h"
#include "flow/RestScreen.h"
#include "flow/StartWindow.h"
#include "flow/YesNoDialog.h"
#include "platform/Pictures.h"
#include "platform/Printing.h"
#include "platform/ProgramEnd.h"
#include "platform/Time.h"
#include "report/AnalysisWindow.h"
#include "report/EndScreen.h"
#include "report/ReportCardWindow.h"
#include "report/ReviewPrint.h"
#include "sheets/BookletViewer.h"
#include "sheets/SubjectWindow.h"

using W = WindowId;

namespace {

QStringList windowNames(std::span<const WindowId> ids)
{
    QStringList names;
    for (const WindowId id : ids)
        names << WindowTable::facts(id).objectName();
    return names;
}

std::span<const WindowId> sectionWindows(Section section) { return WindowTable::subjectWindows(section); }

} // namespace

ScreenSequencer::ScreenSequencer(TimeSource &time, ProgramEnd &programEnd)
    : m_time(time)
    , m_programEnd(programEnd)
    , m_run([&time] { return time.now(); })
    , m_windows(time, m_run)
{
}

ScreenSequencer::~ScreenSequencer() = default;

void ScreenSequencer::start() { show(W::Form1); }

// ---- windows ---------------------------------------------------------------------------

void ScreenSequencer::connectWindow(const WindowFacts &facts, ExamWindow *w)
{
    connect(w, &ExamWindow::closeRequested, this, unlessEnded([this, &facts] { onFrameClose(facts); }));
    const auto fires = unlessEnded(facts.fires);
    switch (facts.kind) {
    case WindowKind::Start:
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
                    for (const Subject &subject : ExamCatalogue::instance().subjects())
                        if (ExamWindow *below = existing(WindowTable::windowOf(subject)); below && below->isVisible())
                            below->activateWindow();
                }));
        break;
    }
    case WindowKind::Subject: {
        auto *subject = static_cast<SubjectWindow *>(w);
        const Subject &own = subject->subject();
        connect(subject, &SubjectWindow::withdrawRequested, this, unlessEnded(&ScreenSequencer::askLeaveExam));
        connect(subject, &SubjectWindow::endSectionRequested, this, fires);
        connect(subject, &SubjectWindow::subjectRequested, this,
                unlessEnded([this, &own](const Subject &target) { goToSubject(own, target); }));
        connect(subject, &SubjectWindow::backToReportRequested, this, unlessEnded(&ScreenSequencer::backToReportCard));
        connect(subject, &SubjectWindow::printReviewRequested, this, unlessEnded(&ScreenSequencer::printReview));
        connect(subject, &SubjectWindow::timeLeftRequested, this, unlessEnded([this, subject, &own] {
                    // The time as the section's strip shows it; none once the section is over.
                    const ClockStrip *strip = clockStrip(own.section == Section::General ? W::Form3 : W::timer);
                    if (strip && strip->isVisible())
                        subject->say(strip->spokenTime());
                }));
        break;
    }
    case WindowKind::Rest: {
        auto *rest = static_cast<RestScreen *>(w);
        connect(rest, &RestScreen::startPressed, this, unlessEnded(&ScreenSequencer::beginSpecializedSection));
        connect(rest, &RestScreen::timeUp, this, fires);
        break;
    }
    case WindowKind::Dialog:
        connect(static_cast<YesNoDialog *>(w), &YesNoDialog::yes, this, fires);
        break;
    case WindowKind::ReportCard: {
        auto *card = static_cast<ReportCardWindow *>(w);
        connect(card, &ReportCardWindow::exitPressed, this, fires);
        connect(card, &ReportCardWindow::reviewRequested, this,
                unlessEnded([this](const Subject &subject) { openReview(subject); }));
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

ExamWindow *ScreenSequencer::window(WindowId id)
{
    return m_windows.get(id, [this, id](ExamWindow *made) {
        const WindowFacts &facts = WindowTable::facts(id);
        connectWindow(facts, made);
        runLoadStep(facts);
    });
}

SubjectWindow *ScreenSequencer::subjectWindow(const Subject &subject)
{
    return static_cast<SubjectWindow *>(window(WindowTable::windowOf(subject)));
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

// Time on screen counts while a subject window shows in its section, not in its review.
void ScreenSequencer::show(WindowId id)
{
    ExamWindow *w = window(id);
    w->showExam();
    if (const Subject *subject = WindowTable::subjectOf(id); subject && !static_cast<SubjectWindow *>(w)->isInReview())
        m_run.startScreenTime(*subject);
}

void ScreenSequencer::hide(WindowId id)
{
    window(id)->hide();
    if (const Subject *subject = WindowTable::subjectOf(id))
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
    return w && w->isVisible();
}

bool ScreenSequencer::clockRunning(WindowId id) const
{
    if (id == W::recover)
        return restScreen() && restScreen()->isRunning();
    const ClockStrip *strip = clockStrip(id);
    return strip && strip->isRunning();
}

ExamStage ScreenSequencer::stage() const
{
    if (m_ended)
        return ExamStage::Terminated;
    if (isVisible(W::payan))
        return ExamStage::EndScreen;
    // Reviewing a subject or the analysis belongs to the Report stage: the card is only hidden
    // meanwhile.
    if (isVisible(W::karname) || reviewing() || isVisible(W::tahlil))
        return ExamStage::Report;
    if (isVisible(W::load2))
        return ExamStage::PreparingReport;
    if (clockRunning(W::timer))
        return ExamStage::SpecializedSection;
    if (clockRunning(W::recover) && isVisible(W::recover))
        return ExamStage::Rest;
    if (isVisible(W::load5))
        return ExamStage::PreparingSpecialized;
    if (isVisible(W::load1))
        return ExamStage::PreparingRest;
    if (clockRunning(W::Form3))
        return ExamStage::GeneralSection;
    if (isVisible(W::Form4))
        return ExamStage::PreparingGeneral;
    return ExamStage::Start;
}

SubjectWindow *ScreenSequencer::reviewing() const
{
    for (const Subject &subject : ExamCatalogue::instance().subjects()) {
        auto *w = static_cast<SubjectWindow *>(existing(WindowTable::windowOf(subject)));
        if (w && w->isVisible() && w->isInReview())
            return w;
    }
    return nullptr;
}

// ---- load steps ------------------------------------------------------------------------

void ScreenSequencer::runLoadStep(const WindowFacts &facts)
{
    switch (facts.load) {
    case LoadStep::None:
        break;
    case LoadStep::BuildGeneral:
        // The preparing screen waits three seconds: meanwhile the next section's booklets
        // decode and its subject windows are built, hidden, once their pictures are in.
        BookletViewer::preload(windowNames(sectionWindows(Section::General)));
        m_windows.buildAhead(Section::General);
        break;
    case LoadStep::LeaveGeneral:
        BookletViewer::preload(windowNames(sectionWindows(Section::Specialized)));
        m_windows.buildAhead(Section::Specialized);
        if (facts.id == W::load1)
            Pictures::preload({RestScreen::picturePath()});
        hide(W::Form2);
        hide(W::Form3);
        clockStrip(W::Form3)->stopClock();
        m_run.endSection(Section::General);
        hide(W::maaref);
        hide(W::zaban);
        break;
    case LoadStep::LeaveSpecialized:
        hide(W::timer);
        clockStrip(W::timer)->stopClock();
        m_run.endSection(Section::Specialized);
        // exit2 was left open underneath after its Yes; it goes with the specialized section.
        hide(W::exit2);
        hideAll(sectionWindows(Section::Specialized));
        break;
    case LoadStep::MarkRun:
        hide(W::load2);
        hide(W::exit3);
        // Marking reads every sheet, and reading a sheet makes its window, hidden, if the
        // candidate never opened it.
        for (const Subject &subject : ExamCatalogue::instance().subjects())
            subjectWindow(subject);
        m_run.mark();
        reportCard()->load();
        break;
    }
}

// ---- transitions -----------------------------------------------------------------------

void ScreenSequencer::hideSpecializedSection()
{
    hide(W::timer);
    clockStrip(W::timer)->stopClock();
    hide(W::exit3);
    hideAll(sectionWindows(Section::Specialized));
}

void ScreenSequencer::beginPreparingGeneral()
{
    hide(W::Form1);
    show(W::Form4);
}

void ScreenSequencer::beginGeneralSection()
{
    m_run.startSection(Section::General);
    show(WindowTable::windowOf(ExamCatalogue::instance().subjects(Section::General).front()));
    show(W::Form3);
    window(W::Form4)->setEnabled(false);
    preparingScreen(W::Form4)->stopHandOff();
}

void ScreenSequencer::askLeaveExam() { show(W::form20); }

void ScreenSequencer::leaveExam() { endProgram(); }

void ScreenSequencer::askEndGeneral() { show(W::exit2); }

void ScreenSequencer::endGeneralSection()
{
    // The 30-minute rule: the minutes the general clock shows, seconds ignored.
    show(clockStrip(W::Form3)->displayedMinutes() >= 30 ? W::load5 : W::load1);
}

void ScreenSequencer::generalTimeUp() { show(W::load1); }

void ScreenSequencer::beginRest()
{
    show(W::recover);
    hide(W::Form4);
    // The general windows went with load1's load step.
    preparingScreen(W::load1)->stopHandOff();
}

void ScreenSequencer::beginSpecializedSection()
{
    m_run.startSection(Section::Specialized);
    show(W::timer);
    show(WindowTable::windowOf(ExamCatalogue::instance().subjects(Section::Specialized).front()));
    hide(W::recover);
    restScreen()->stopClock();
}

void ScreenSequencer::restTimeUp() { endProgram(); }

void ScreenSequencer::beginSpecializedDirect()
{
    m_run.startSection(Section::Specialized);
    show(WindowTable::windowOf(ExamCatalogue::instance().subjects(Section::Specialized).front()));
    show(W::timer);
    hide(W::Form4);
    // The general windows went with load5's load step.
    preparingScreen(W::load5)->stopHandOff();
}

void ScreenSequencer::askEndSpecialized() { show(W::exit3); }

void ScreenSequencer::endSpecializedSection()
{
    hideSpecializedSection();
    show(W::load2);
}

void ScreenSequencer::specializedTimeUp() { show(W::load2); }

void ScreenSequencer::showReportCard()
{
    show(W::karname);
    preparingScreen(W::load2)->stopHandOff();
    hide(W::load2);
}

void ScreenSequencer::leaveReportCard()
{
    hide(W::karname);
    show(W::payan);
}

void ScreenSequencer::endScreenTimeUp() { endProgram(); }

void ScreenSequencer::goToSubject(const Subject &from, const Subject &target)
{
    // In the review the buttons move between the reviews of the section.
    SubjectWindow *leaving = subjectWindow(from);
    const bool review = leaving->isInReview();
    if (review)
        subjectWindow(target)->enterReview();
    show(WindowTable::windowOf(target));
    hide(WindowTable::windowOf(from));
    if (review)
        leaving->leaveReview();
    if (from.section == Section::General) {
        for (const Subject &other : ExamCatalogue::instance().subjects(Section::General))
            if (&other != &from && &other != &target)
                hide(WindowTable::windowOf(other));
    }
}

void ScreenSequencer::openReview(const Subject &subject)
{
    // Only from the report card on screen: the review exists once the card was reached.
    if (!isVisible(W::karname))
        return;
    subjectWindow(subject)->enterReview();
    show(WindowTable::windowOf(subject));
    hide(W::karname);
}

void ScreenSequencer::backToReportCard()
{
    SubjectWindow *reviewed = reviewing();
    if (!reviewed)
        return;
    show(W::karname);
    hide(WindowTable::windowOf(reviewed->subject()));
    reviewed->leaveReview();
}

void ScreenSequencer::openAnalysis()
{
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

void ScreenSequencer::printReview()
{
    if (!reviewing())
        return;
    const ReviewPrintout printout = reviewPrintout(m_run);
    printOnDefaultPrinter([&printout](QPrinter &printer) { return ::printReview(printout, printer); });
}

// ---- ending ----------------------------------------------------------------------------

void ScreenSequencer::endProgram()
{
    // Every window closes at once and nothing further runs.
    m_ended = true;
    m_windows.stopBuildingAhead();
    m_time.stopAll();
    m_windows.forEachExisting([](ExamWindow *w) { w->hide(); });
    m_programEnd.end();
}

void ScreenSequencer::onFrameClose(const WindowFacts &facts)
{
    switch (facts.frameClose) {
    case FrameClose::Ignore: break;
    case FrameClose::EndProgram: endProgram(); break;
    case FrameClose::Hide: hide(facts.id); break;              // the same as No
    case FrameClose::LeaveReportCard: leaveReportCard(); break; // the same as its exit button
    case FrameClose::BackToReportCard: backFromAnalysis(); break; // the same as its back button
    }
}
