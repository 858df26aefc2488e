#include "flow/ScreenSequencer.h"

#include "exam/ExamCatalogue.h"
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
#include "report/Review.h"
#include "sheets/BookletViewer.h"
#include "sheets/SubjectWindow.h"

#include <QLabel>

namespace {

const QStringList generalWindows{"maaref", "Form2", "zaban"};
const QStringList specializedWindows{"riazi", "zabant", "madar", "program", "sys", "zakhire",
                                     "sakhteman"};

} // namespace

ScreenSequencer::ScreenSequencer(TimeSource &time, ProgramEnd &programEnd)
    : m_time(time)
    , m_programEnd(programEnd)
{
}

ScreenSequencer::~ScreenSequencer() = default;

void ScreenSequencer::start() { show("Form1"); }

// ---- windows ---------------------------------------------------------------------------

std::unique_ptr<ExamWindow> ScreenSequencer::create(const QString &name)
{
    if (name == "Form1")
        return std::make_unique<StartWindow>();
    if (name == "Form4" || name == "load1" || name == "load5" || name == "load2")
        return std::make_unique<PreparingScreen>(name, m_time);
    if (name == "Form3")
        return std::make_unique<ClockStrip>(name, Countdown::Kind::General, m_time);
    if (name == "timer")
        return std::make_unique<ClockStrip>(name, Countdown::Kind::Specialized, m_time);
    if (name == "recover")
        return std::make_unique<RestScreen>(m_time);
    if (name == "form20" || name == "exit2" || name == "exit3")
        return std::make_unique<YesNoDialog>(name);
    if (name == "karname")
        return std::make_unique<ReportCardWindow>();
    if (name == "payan")
        return std::make_unique<EndScreen>(m_time);
    if (const Subject *subject = ExamCatalogue::instance().subject(name))
        return std::make_unique<SubjectWindow>(*subject);
    return nullptr;
}

void ScreenSequencer::connectWindow(ExamWindow *w)
{
    const QString name = w->objectName();
    connect(w, &ExamWindow::closeRequested, this, [this, name] { onCloseRequested(name); });

    if (auto *start = qobject_cast<StartWindow *>(w)) {
        connect(start, &StartWindow::startPressed, this, &ScreenSequencer::beginPreparingGeneral);
    } else if (auto *prep = qobject_cast<PreparingScreen *>(w)) {
        void (ScreenSequencer::*handOff)() = name == "Form4"   ? &ScreenSequencer::beginGeneralSection
                                             : name == "load1" ? &ScreenSequencer::beginRest
                                             : name == "load5" ? &ScreenSequencer::beginSpecializedDirect
                                                               : &ScreenSequencer::showReportCard;
        connect(prep, &PreparingScreen::handOff, this, handOff);
    } else if (auto *strip = qobject_cast<ClockStrip *>(w)) {
        connect(strip, &ClockStrip::timeUp, this,
                name == "Form3" ? &ScreenSequencer::generalTimeUp : &ScreenSequencer::specializedTimeUp);
        // The strip has nothing to type into: Tab there goes on to the subject window below it.
        connect(strip, &ClockStrip::keyboardPassed, this, [this] {
            for (const Subject &s : ExamCatalogue::instance().subjects())
                if (ExamWindow *below = existing(s.window); below && below->isVisible())
                    below->activateWindow();
        });
    } else if (auto *rest = qobject_cast<RestScreen *>(w)) {
        connect(rest, &RestScreen::startPressed, this, &ScreenSequencer::beginSpecializedSection);
        connect(rest, &RestScreen::timeUp, this, &ScreenSequencer::restTimeUp);
    } else if (auto *dialogWindow = qobject_cast<YesNoDialog *>(w)) {
        connect(dialogWindow, &YesNoDialog::yes, this,
                name == "form20"  ? &ScreenSequencer::leaveExam
                : name == "exit2" ? &ScreenSequencer::endGeneralSection
                                  : &ScreenSequencer::endSpecializedSection);
    } else if (auto *card = qobject_cast<ReportCardWindow *>(w)) {
        connect(card, &ReportCardWindow::exitPressed, this, &ScreenSequencer::leaveReportCard);
        connect(card, &ReportCardWindow::reviewRequested, this, &ScreenSequencer::openReview);
    } else if (auto *end = qobject_cast<EndScreen *>(w)) {
        connect(end, &EndScreen::timeUp, this, &ScreenSequencer::endScreenTimeUp);
    } else if (auto *subject = qobject_cast<SubjectWindow *>(w)) {
        connect(subject, &SubjectWindow::withdrawRequested, this, &ScreenSequencer::askLeaveExam);
        connect(subject, &SubjectWindow::endSectionRequested, this,
                subject->subject().section == Section::General ? &ScreenSequencer::askEndGeneral
                                                               : &ScreenSequencer::askEndSpecialized);
        connect(subject, &SubjectWindow::subjectRequested, this,
                [this, name](const QString &target) { goToSubject(name, target); });
        connect(subject, &SubjectWindow::backToReportRequested, this, &ScreenSequencer::backToReportCard);
        connect(subject, &SubjectWindow::printReviewRequested, this, &ScreenSequencer::printReview);
    }
}

ExamWindow *ScreenSequencer::window(const QString &name)
{
    if (ExamWindow *w = existing(name))
        return w;
    std::unique_ptr<ExamWindow> created;
    if (const auto ahead = m_builtAhead.find(name); ahead != m_builtAhead.end()) {
        created = std::move(ahead->second);
        m_builtAhead.erase(ahead);
    } else {
        created = create(name);
        m_toBuild.removeAll(name);
    }
    Q_ASSERT_X(created, "ScreenSequencer::window", qPrintable(name));
    ExamWindow *w = created.get();
    m_windows.emplace(name, std::move(created));
    connectWindow(w);
    runLoadActions(name);
    return w;
}

ExamWindow *ScreenSequencer::existing(const QString &name) const
{
    const auto it = m_windows.find(name);
    return it == m_windows.end() ? nullptr : it->second.get();
}

ExamWindow *ScreenSequencer::builtAhead(const QString &name) const
{
    const auto it = m_builtAhead.find(name);
    return it == m_builtAhead.end() ? nullptr : it->second.get();
}

void ScreenSequencer::buildAhead(const QStringList &names)
{
    for (const QString &name : names)
        if (!existing(name) && !builtAhead(name) && !m_toBuild.contains(name))
            m_toBuild << name;
    postBuild();
}

void ScreenSequencer::postBuild()
{
    if (m_buildPosted || m_toBuild.isEmpty() || m_ended)
        return;
    m_buildPosted = true;
    QMetaObject::invokeMethod(this, &ScreenSequencer::buildNext, Qt::QueuedConnection);
}

void ScreenSequencer::buildNext()
{
    m_buildPosted = false;
    if (m_ended || m_toBuild.isEmpty())
        return;
    const QString name = m_toBuild.front();
    // Waiting for the worker's picture here would stall the preparing screen instead.
    if (const QString picture = BookletViewer::picturePath(name); !Pictures::isReady(picture)) {
        m_buildPosted = true;
        Pictures::whenReady(picture, this, [this] {
            m_buildPosted = false;
            postBuild();
        });
        return;
    }
    m_toBuild.removeFirst();
    std::unique_ptr<ExamWindow> w = create(name);
    w->prepareAhead();
    m_builtAhead.emplace(name, std::move(w));
    postBuild();
}

StartWindow *ScreenSequencer::startWindow() { return static_cast<StartWindow *>(window("Form1")); }
PreparingScreen *ScreenSequencer::preparingScreen(const QString &name)
{
    return qobject_cast<PreparingScreen *>(window(name));
}
ClockStrip *ScreenSequencer::clockStrip(const QString &name)
{
    return qobject_cast<ClockStrip *>(window(name));
}
SubjectWindow *ScreenSequencer::subjectWindow(const QString &name)
{
    return qobject_cast<SubjectWindow *>(window(name));
}
YesNoDialog *ScreenSequencer::dialog(const QString &name)
{
    return qobject_cast<YesNoDialog *>(window(name));
}
RestScreen *ScreenSequencer::restScreen() { return static_cast<RestScreen *>(window("recover")); }
ReportCardWindow *ScreenSequencer::reportCard()
{
    return static_cast<ReportCardWindow *>(window("karname"));
}
EndScreen *ScreenSequencer::endScreen() { return static_cast<EndScreen *>(window("payan")); }

void ScreenSequencer::show(const QString &name) { window(name)->showExam(); }

void ScreenSequencer::hide(const QString &name) { window(name)->hide(); }

bool ScreenSequencer::isVisible(const QString &name) const
{
    const ExamWindow *w = existing(name);
    return w && w->isVisible();
}

bool ScreenSequencer::clockRunning(const QString &name) const
{
    if (name == "recover") {
        const auto *rest = static_cast<const RestScreen *>(existing(name));
        return rest && rest->isRunning();
    }
    const auto *strip = static_cast<const ClockStrip *>(existing(name));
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
    for (const Subject &subject : ExamCatalogue::instance().subjects()) {
        const auto *w = static_cast<const SubjectWindow *>(existing(subject.window));
        if (w && w->isVisible() && w->isInReview())
            return true;
    }
    return false;
}

// ---- load actions ----------------------------------------------------------------------

void ScreenSequencer::runLoadActions(const QString &name)
{
    // The preparing screens wait three seconds: meanwhile the next section's booklets decode
    // and its subject windows are built, hidden, once their pictures are in.
    if (name == "Form4") {
        BookletViewer::preload(generalWindows);
        buildAhead(generalWindows);
    }
    if (name == "load1" || name == "load5") {
        BookletViewer::preload(specializedWindows);
        buildAhead(specializedWindows);
    }
    if (name == "load1")
        Pictures::preload({RestScreen::picturePath()});

    if (name == "load1" || name == "load5") {
        hide("Form2");
        hide("Form3");
        clockStrip("Form3")->stopClock();
        hide("maaref");
        hide("zaban");
    } else if (name == "load2") {
        hide("timer");
        clockStrip("timer")->stopClock();
        hide("exit2");
        for (const QString &w : specializedWindows)
            hide(w);
    } else if (name == "karname") {
        hide("load2");
        hide("exit3");
        // Reading a sheet creates its window, hidden, if it never existed.
        reportCard()->load([this](const QString &subject, int box) {
            return subjectWindow(subject)->sheet().isBoxMarked(box);
        });
    }
}

// ---- transitions -----------------------------------------------------------------------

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
    // The 30-minute rule reads the minutes the general clock displays.
    const int minutes = window("Form3")->findChild<QLabel *>("Label26")->text().toInt();
    show(minutes >= 30 ? "load5" : "load1");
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
    for (const char *w : {"Form2", "Form3", "maaref", "zaban"})
        hide(w);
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
    for (const char *w : {"Form2", "Form3", "maaref", "zaban"})
        hide(w);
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
    hide("timer");
    clockStrip("timer")->stopClock();
    hide("exit3");
    for (const QString &w : specializedWindows)
        hide(w);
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
    if (subjectWindow(from)->isInReview())
        subjectWindow(target)->enterReview();
    show(target);
    hide(from);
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
    subjectWindow(name)->enterReview();
    show(name);
    hide("karname");
}

void ScreenSequencer::backToReportCard()
{
    if (m_ended || !reviewing())
        return;
    show("karname");
    for (const Subject &subject : ExamCatalogue::instance().subjects())
        if (isVisible(subject.window))
            hide(subject.window);
}

void ScreenSequencer::printReview()
{
    if (m_ended || !reviewing())
        return;
    QList<SubjectReview> reviews;
    for (const Subject &subject : ExamCatalogue::instance().subjects())
        reviews << subjectWindow(subject.window)->review();
    printOnDefaultPrinter([&reviews](QPrinter &printer) { return ::printReview(reviews, printer); });
}

// ---- ending ----------------------------------------------------------------------------

void ScreenSequencer::endProgram()
{
    // Every window closes at once and nothing further runs.
    m_ended = true;
    m_toBuild.clear();
    m_time.stopAll();
    for (auto &[name, w] : m_windows)
        w->hide();
    m_programEnd.end();
}

void ScreenSequencer::onCloseRequested(const QString &name)
{
    if (m_ended)
        return;
    if (name == "Form1" || name == "payan")
        endProgram();
    else if (name == "form20" || name == "exit2" || name == "exit3")
        hide(name); // the same as No
    else if (name == "karname")
        leaveReportCard(); // the same as its exit button
    // Preparing screens, the rest screen, clock strips and subject windows ignore it.
}
