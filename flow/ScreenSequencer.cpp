#include "flow/ScreenSequencer.h"

#include "exam/ExamCatalogue.h"
#include "flow/BuildAhead.h"
#include "flow/ClockStrip.h"
#include "flow/PreparingScreen.h"
#include "flow/RestScreen.h"
#include "flow/StartWindow.h"
#include "flow/YesNoDialog.h"
#include "platform/Pictures.h"
#include "platform/Printing.h"
#include "platform/ProgramEnd.h"
#include "platform/Time.h"
#include "report/EndScreen.h"
#include "report/ReportCardWindow.h"
#include "report/ReviewPrint.h"
#include "sheets/BookletText.h"
#include "sheets/BookletViewer.h"
#include "sheets/SubjectWindow.h"

#include <span>

namespace {

using Placement = ExamWindow::Placement;
using S = ScreenSequencer;

enum class Kind { Start, Preparing, ClockStrip, Subject, Rest, Dialog, ReportCard, EndScreen };

// What a window's creation does besides building it.
enum class LoadStep {
    None,
    BuildGeneral,        // Form4: the general booklets decode and their windows are built ahead
    LeaveGeneral,        // load1, load5: the general windows go, their clock stops; the
                         // specialized booklets decode and their windows are built ahead
    LeaveSpecialized,    // load2: the specialized windows go, their clock stops
    MarkRun,             // karname: the marks are read once and the card filled
};

// What the window manager's close button does.
enum class FrameClose { Ignore, EndProgram, Hide, LeaveReportCard };

const QStringList generalWindows{"maaref", "Form2", "zaban"};
const QStringList specializedWindows{"riazi", "zabant", "madar", "program", "sys", "zakhire", "sakhteman"};

} // namespace

struct ScreenSequencer::Entry
{
    const char *name;
    const char *role;
    Kind kind;
    Placement placement;
    // The transition the window's own event fires: a preparing screen's hand-off, a clock
    // reaching its end, a dialog's Yes. Subject windows, the start window, the rest screen,
    // the card and the end screen wire their several buttons by kind.
    void (ScreenSequencer::*fires)();
    LoadStep load;
    FrameClose frameClose;
};

namespace {

using Entry = ScreenSequencer::Entry;

} // namespace

// The 23 windows of a run, in the order a run meets them.
static const ScreenSequencer::Entry windowTable[] = {
    {"Form1", "start window", Kind::Start, Placement::Centred, &S::beginPreparingGeneral, LoadStep::None, FrameClose::EndProgram},
    {"Form4", "preparing screen before the general section", Kind::Preparing, Placement::Centred, &S::beginGeneralSection, LoadStep::BuildGeneral, FrameClose::Ignore},
    {"Form3", "general clock strip", Kind::ClockStrip, Placement::ClockStrip, &S::generalTimeUp, LoadStep::None, FrameClose::Ignore},
    {"maaref", "general subject window", Kind::Subject, Placement::BelowStrip, &S::askEndGeneral, LoadStep::None, FrameClose::Ignore},
    {"Form2", "general subject window", Kind::Subject, Placement::BelowStrip, &S::askEndGeneral, LoadStep::None, FrameClose::Ignore},
    {"zaban", "general subject window", Kind::Subject, Placement::BelowStrip, &S::askEndGeneral, LoadStep::None, FrameClose::Ignore},
    {"load1", "preparing screen that leads to the rest screen", Kind::Preparing, Placement::Centred, &S::beginRest, LoadStep::LeaveGeneral, FrameClose::Ignore},
    {"recover", "rest screen", Kind::Rest, Placement::Centred, &S::restTimeUp, LoadStep::None, FrameClose::Ignore},
    {"load5", "preparing screen that leads straight to the specialized section", Kind::Preparing, Placement::Centred, &S::beginSpecializedDirect, LoadStep::LeaveGeneral, FrameClose::Ignore},
    {"timer", "specialized clock strip", Kind::ClockStrip, Placement::ClockStrip, &S::specializedTimeUp, LoadStep::None, FrameClose::Ignore},
    {"riazi", "specialized subject window", Kind::Subject, Placement::BelowStrip, &S::askEndSpecialized, LoadStep::None, FrameClose::Ignore},
    {"zabant", "specialized subject window", Kind::Subject, Placement::BelowStrip, &S::askEndSpecialized, LoadStep::None, FrameClose::Ignore},
    {"madar", "specialized subject window", Kind::Subject, Placement::BelowStrip, &S::askEndSpecialized, LoadStep::None, FrameClose::Ignore},
    {"program", "specialized subject window", Kind::Subject, Placement::BelowStrip, &S::askEndSpecialized, LoadStep::None, FrameClose::Ignore},
    {"sys", "specialized subject window", Kind::Subject, Placement::BelowStrip, &S::askEndSpecialized, LoadStep::None, FrameClose::Ignore},
    {"zakhire", "specialized subject window", Kind::Subject, Placement::BelowStrip, &S::askEndSpecialized, LoadStep::None, FrameClose::Ignore},
    {"sakhteman", "specialized subject window", Kind::Subject, Placement::BelowStrip, &S::askEndSpecialized, LoadStep::None, FrameClose::Ignore},
    {"load2", "preparing screen before the report card", Kind::Preparing, Placement::Centred, &S::showReportCard, LoadStep::LeaveSpecialized, FrameClose::Ignore},
    {"karname", "report card", Kind::ReportCard, Placement::Centred, &S::leaveReportCard, LoadStep::MarkRun, FrameClose::LeaveReportCard},
    {"payan", "end screen", Kind::EndScreen, Placement::Centred, &S::endScreenTimeUp, LoadStep::None, FrameClose::EndProgram},
    {"form20", "dialog: really leave the exam?", Kind::Dialog, Placement::Centred, &S::leaveExam, LoadStep::None, FrameClose::Hide},
    {"exit2", "dialog: has the general exam ended?", Kind::Dialog, Placement::Centred, &S::endGeneralSection, LoadStep::None, FrameClose::Hide},
    {"exit3", "dialog: has the specialized exam ended?", Kind::Dialog, Placement::Centred, &S::endSpecializedSection, LoadStep::None, FrameClose::Hide},
};

const ScreenSequencer::Entry &ScreenSequencer::entryOf(const QString &name)
{
    for (const Entry &entry : windowTable)
        if (name == QLatin1String(entry.name))
            return entry;
    qFatal("no exam window is called %s", qPrintable(name));
    Q_UNREACHABLE();
}

ScreenSequencer::ScreenSequencer(TimeSource &time, ProgramEnd &programEnd)
    : m_time(time)
    , m_programEnd(programEnd)
    , m_buildAhead(std::make_unique<BuildAhead>([this](const QString &name) { return make(name); }))
{
}

ScreenSequencer::~ScreenSequencer() = default;

void ScreenSequencer::start() { show("Form1"); }

// ---- windows ---------------------------------------------------------------------------

std::unique_ptr<ExamWindow> ScreenSequencer::make(const QString &name)
{
    const Entry &entry = entryOf(name);
    std::unique_ptr<ExamWindow> w;
    switch (entry.kind) {
    case Kind::Start: w = std::make_unique<StartWindow>(); break;
    case Kind::Preparing: w = std::make_unique<PreparingScreen>(name, m_time); break;
    case Kind::ClockStrip:
        w = std::make_unique<ClockStrip>(name, name == "Form3" ? Countdown::Kind::General : Countdown::Kind::Specialized,
                                         m_time);
        break;
    case Kind::Subject: w = std::make_unique<SubjectWindow>(*ExamCatalogue::instance().subject(name)); break;
    case Kind::Rest: w = std::make_unique<RestScreen>(m_time); break;
    case Kind::Dialog: w = std::make_unique<YesNoDialog>(name); break;
    case Kind::ReportCard: w = std::make_unique<ReportCardWindow>(); break;
    case Kind::EndScreen: w = std::make_unique<EndScreen>(m_time); break;
    }
    Q_ASSERT_X(w->placement() == entry.placement, "ScreenSequencer::make", entry.name);
    return w;
}

void ScreenSequencer::connectWindow(const Entry &entry, ExamWindow *w)
{
    connect(w, &ExamWindow::closeRequested, this, [this, &entry] { onFrameClose(entry); });
    const QString name = w->objectName();
    switch (entry.kind) {
    case Kind::Start:
        connect(static_cast<StartWindow *>(w), &StartWindow::startPressed, this, entry.fires);
        break;
    case Kind::Preparing:
        connect(static_cast<PreparingScreen *>(w), &PreparingScreen::handOff, this, entry.fires);
        break;
    case Kind::ClockStrip: {
        auto *strip = static_cast<ClockStrip *>(w);
        connect(strip, &ClockStrip::timeUp, this, entry.fires);
        // The strip has nothing to type into: Tab there goes on to the subject window below it.
        connect(strip, &ClockStrip::keyboardPassed, this, [this] {
            for (const QString &subject : generalWindows + specializedWindows)
                if (ExamWindow *below = existing(subject); below && below->isVisible())
                    below->activateWindow();
        });
        break;
    }
    case Kind::Subject: {
        auto *subject = static_cast<SubjectWindow *>(w);
        connect(subject, &SubjectWindow::withdrawRequested, this, &S::askLeaveExam);
        connect(subject, &SubjectWindow::endSectionRequested, this, entry.fires);
        connect(subject, &SubjectWindow::subjectRequested, this,
                [this, name](const QString &target) { goToSubject(name, target); });
        connect(subject, &SubjectWindow::backToReportRequested, this, &S::backToReportCard);
        connect(subject, &SubjectWindow::printReviewRequested, this, &S::printReview);
        connect(subject, &SubjectWindow::timeLeftRequested, this, [this, subject] {
            // The time as the section's strip shows it; none once the section is over.
            const ClockStrip *strip = clockStrip(subject->subject().section == Section::General ? "Form3" : "timer");
            if (strip && strip->isVisible())
                subject->say(strip->accessibleName());
        });
        break;
    }
    case Kind::Rest: {
        auto *rest = static_cast<RestScreen *>(w);
        connect(rest, &RestScreen::startPressed, this, &S::beginSpecializedSection);
        connect(rest, &RestScreen::timeUp, this, entry.fires);
        break;
    }
    case Kind::Dialog:
        connect(static_cast<YesNoDialog *>(w), &YesNoDialog::yes, this, entry.fires);
        break;
    case Kind::ReportCard: {
        auto *card = static_cast<ReportCardWindow *>(w);
        connect(card, &ReportCardWindow::exitPressed, this, entry.fires);
        connect(card, &ReportCardWindow::reviewRequested, this, &S::openReview);
        break;
    }
    case Kind::EndScreen:
        connect(static_cast<EndScreen *>(w), &EndScreen::timeUp, this, entry.fires);
        break;
    }
}

ExamWindow *ScreenSequencer::window(const QString &name)
{
    if (ExamWindow *w = existing(name))
        return w;
    const Entry &entry = entryOf(name);
    std::unique_ptr<ExamWindow> created = m_buildAhead->take(name);
    if (!created)
        created = make(name);
    ExamWindow *w = created.get();
    m_windows.emplace(name, std::move(created));
    connectWindow(entry, w);
    runLoadStep(entry);
    return w;
}

ExamWindow *ScreenSequencer::existing(const QString &name) const
{
    const auto it = m_windows.find(name);
    return it == m_windows.end() ? nullptr : it->second.get();
}

ExamWindow *ScreenSequencer::builtAhead(const QString &name) const { return m_buildAhead->built(name); }

bool ScreenSequencer::isBuildingAhead() const { return m_buildAhead->isBuilding(); }

SubjectWindow *ScreenSequencer::subjectWindow(const QString &name)
{
    return qobject_cast<SubjectWindow *>(window(name));
}
PreparingScreen *ScreenSequencer::preparingScreen(const QString &name) const
{
    return qobject_cast<PreparingScreen *>(existing(name));
}
ClockStrip *ScreenSequencer::clockStrip(const QString &name) const
{
    return qobject_cast<ClockStrip *>(existing(name));
}
RestScreen *ScreenSequencer::restScreen() const { return qobject_cast<RestScreen *>(existing("recover")); }
ReportCardWindow *ScreenSequencer::reportCard() const
{
    return qobject_cast<ReportCardWindow *>(existing("karname"));
}
EndScreen *ScreenSequencer::endScreen() const { return qobject_cast<EndScreen *>(existing("payan")); }

void ScreenSequencer::show(const QString &name)
{
    ExamWindow *w = window(name);
    w->showExam();
    if (const auto *subject = qobject_cast<SubjectWindow *>(w); subject && !subject->isInReview())
        startScreenTime(name);
}

void ScreenSequencer::hide(const QString &name)
{
    window(name)->hide();
    stopScreenTime(name);
}

// One subject window at a time is on screen in a section; showing another ends its time.
void ScreenSequencer::startScreenTime(const QString &name)
{
    if (m_onScreen == name)
        return;
    stopScreenTime(m_onScreen);
    m_onScreen = name;
    m_onScreenSince = m_time.now();
}

void ScreenSequencer::stopScreenTime(const QString &name)
{
    if (name.isEmpty() || m_onScreen != name)
        return;
    m_timeOnScreen[name] += m_time.now() - m_onScreenSince;
    m_onScreen.clear();
}

void ScreenSequencer::hideAll(const QStringList &names)
{
    for (const QString &name : names)
        hide(name);
}

bool ScreenSequencer::isVisible(const QString &name) const
{
    const ExamWindow *w = existing(name);
    return w && w->isVisible();
}

bool ScreenSequencer::clockRunning(const QString &name) const
{
    if (const RestScreen *rest = name == "recover" ? restScreen() : nullptr)
        return rest->isRunning();
    const ClockStrip *strip = clockStrip(name);
    return strip && strip->isRunning();
}

ExamStage ScreenSequencer::stage() const
{
    if (m_ended)
        return ExamStage::Terminated;
    if (isVisible("payan"))
        return ExamStage::EndScreen;
    // Reviewing a subject belongs to the Report stage: the card is only hidden meanwhile.
    if (isVisible("karname") || reviewing())
        return ExamStage::Report;
    if (isVisible("load2"))
        return ExamStage::PreparingReport;
    if (clockRunning("timer"))
        return ExamStage::SpecializedSection;
    if (clockRunning("recover") && isVisible("recover"))
        return ExamStage::Rest;
    if (isVisible("load5"))
        return ExamStage::PreparingSpecialized;
    if (isVisible("load1"))
        return ExamStage::PreparingRest;
    if (clockRunning("Form3"))
        return ExamStage::GeneralSection;
    if (isVisible("Form4"))
        return ExamStage::PreparingGeneral;
    return ExamStage::Start;
}

bool ScreenSequencer::reviewing() const
{
    for (const QString &name : generalWindows + specializedWindows) {
        const auto *w = static_cast<const SubjectWindow *>(existing(name));
        if (w && w->isVisible() && w->isInReview())
            return true;
    }
    return false;
}

// ---- load steps ------------------------------------------------------------------------

void ScreenSequencer::runLoadStep(const Entry &entry)
{
    const auto exists = [this](const QString &name) { return existing(name) != nullptr; };
    switch (entry.load) {
    case LoadStep::None:
        break;
    case LoadStep::BuildGeneral:
        // The preparing screen waits three seconds: meanwhile the next section's booklets
        // decode and its subject windows are built, hidden, once their pictures are in.
        BookletViewer::preload(generalWindows);
        m_buildAhead->queue(generalWindows, exists);
        break;
    case LoadStep::LeaveGeneral:
        BookletViewer::preload(specializedWindows);
        m_buildAhead->queue(specializedWindows, exists);
        if (QLatin1String(entry.name) == QLatin1String("load1"))
            Pictures::preload({RestScreen::picturePath()});
        hide("Form2");
        hide("Form3");
        clockStrip("Form3")->stopClock();
        hide("maaref");
        hide("zaban");
        break;
    case LoadStep::LeaveSpecialized:
        hide("timer");
        clockStrip("timer")->stopClock();
        hide("exit2");
        hideAll(specializedWindows);
        break;
    case LoadStep::MarkRun:
        hide("load2");
        hide("exit3");
        // Reading a sheet's marks creates its window, hidden, if it never existed.
        reportCard()->load([this](const QString &subject, int box) {
            return subjectWindow(subject)->sheet().marks().isMarked(box);
        });
        break;
    }
}

// ---- transitions -----------------------------------------------------------------------

void ScreenSequencer::hideGeneralSection() { hideAll({"Form2", "Form3", "maaref", "zaban"}); }

void ScreenSequencer::hideSpecializedSection()
{
    hide("timer");
    clockStrip("timer")->stopClock();
    hide("exit3");
    hideAll(specializedWindows);
}

void ScreenSequencer::beginPreparingGeneral()
{
    if (m_ended)
        return;
    hide("Form1");
    show("Form4");
}

void ScreenSequencer::beginGeneralSection()
{
    if (m_ended)
        return;
    show(ExamCatalogue::instance().firstWindow(Section::General));
    show("Form3");
    window("Form4")->setEnabled(false);
    preparingScreen("Form4")->stopHandOff();
}

void ScreenSequencer::askLeaveExam()
{
    if (!m_ended)
        show("form20");
}

void ScreenSequencer::leaveExam()
{
    if (!m_ended)
        endProgram();
}

void ScreenSequencer::askEndGeneral()
{
    if (!m_ended)
        show("exit2");
}

void ScreenSequencer::endGeneralSection()
{
    if (m_ended)
        return;
    // The 30-minute rule: the minutes the general clock shows, seconds ignored.
    show(clockStrip("Form3")->displayedMinutes() >= 30 ? "load5" : "load1");
}

void ScreenSequencer::generalTimeUp()
{
    if (!m_ended)
        show("load1");
}

void ScreenSequencer::beginRest()
{
    if (m_ended)
        return;
    show("recover");
    hide("Form4");
    hideGeneralSection(); // already hidden
    preparingScreen("load1")->stopHandOff();
}

void ScreenSequencer::beginSpecializedSection()
{
    if (m_ended)
        return;
    show("timer");
    show(ExamCatalogue::instance().firstWindow(Section::Specialized));
    hide("recover");
    restScreen()->stopClock();
}

void ScreenSequencer::restTimeUp()
{
    if (!m_ended)
        endProgram();
}

void ScreenSequencer::beginSpecializedDirect()
{
    if (m_ended)
        return;
    show(ExamCatalogue::instance().firstWindow(Section::Specialized));
    show("timer");
    hide("Form4");
    hideGeneralSection(); // already hidden
    preparingScreen("load5")->stopHandOff();
}

void ScreenSequencer::askEndSpecialized()
{
    if (!m_ended)
        show("exit3");
}

void ScreenSequencer::endSpecializedSection()
{
    if (m_ended)
        return;
    hideSpecializedSection();
    show("load2");
}

void ScreenSequencer::specializedTimeUp()
{
    if (!m_ended)
        show("load2");
}

void ScreenSequencer::showReportCard()
{
    if (m_ended)
        return;
    show("karname");
    preparingScreen("load2")->stopHandOff();
    hide("load2");
}

void ScreenSequencer::leaveReportCard()
{
    if (m_ended)
        return;
    hide("karname");
    show("payan");
}

void ScreenSequencer::endScreenTimeUp()
{
    if (!m_ended)
        endProgram();
}

void ScreenSequencer::goToSubject(const QString &from, const QString &target)
{
    if (m_ended)
        return;
    // In the review the buttons move between the reviews of the section.
    SubjectWindow *leaving = subjectWindow(from);
    const bool review = leaving->isInReview();
    if (review)
        subjectWindow(target)->enterReview(*reviewOf(reportCard()->reviews(), target), timeOnScreen(target));
    show(target);
    hide(from);
    if (review)
        leaving->leaveReview();
    if (generalWindows.contains(from)) {
        for (const QString &w : generalWindows)
            if (w != from && w != target)
                hide(w);
    }
}

void ScreenSequencer::openReview(const QString &name)
{
    // Only from the report card on screen: the review exists once the card was reached.
    if (m_ended || !isVisible("karname") || !ExamCatalogue::instance().subject(name))
        return;
    subjectWindow(name)->enterReview(*reviewOf(reportCard()->reviews(), name), timeOnScreen(name));
    show(name);
    hide("karname");
}

void ScreenSequencer::backToReportCard()
{
    if (m_ended || !reviewing())
        return;
    show("karname");
    for (const QString &name : generalWindows + specializedWindows) {
        if (isVisible(name)) {
            hide(name);
            subjectWindow(name)->leaveReview();
        }
    }
}

void ScreenSequencer::printReview()
{
    if (m_ended || !reviewing())
        return;
    const ReviewPrintout printout = reviewPrintout();
    printOnDefaultPrinter([&printout](QPrinter &printer) { return ::printReview(printout, printer); });
}

ReviewPrintout ScreenSequencer::reviewPrintout() const
{
    const ReportCardWindow *card = reportCard();
    Q_ASSERT(card);
    ReviewPrintout printout{card->reviews(), computeReport(card->tallies()), {}, m_timeOnScreen};
    for (const QString &name : generalWindows + specializedWindows)
        for (const BookletEntry &entry : readBookletText(name))
            if (entry.isQuestion())
                printout.explanations.insert(entry.number, entry.explanation);
    return printout;
}

// ---- ending ----------------------------------------------------------------------------

void ScreenSequencer::endProgram()
{
    // Every window closes at once and nothing further runs.
    m_ended = true;
    m_buildAhead->stop();
    m_time.stopAll();
    for (auto &[name, w] : m_windows)
        w->hide();
    m_programEnd.end();
}

void ScreenSequencer::onFrameClose(const Entry &entry)
{
    if (m_ended)
        return;
    switch (entry.frameClose) {
    case FrameClose::Ignore: break;
    case FrameClose::EndProgram: endProgram(); break;
    case FrameClose::Hide: hide(QString::fromLatin1(entry.name)); break; // the same as No
    case FrameClose::LeaveReportCard: leaveReportCard(); break;          // the same as its exit button
    }
}
