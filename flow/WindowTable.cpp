#include "flow/WindowTable.h"

#include "flow/ScreenSequencer.h"

#include <array>
#include <vector>

namespace {

using Placement = ExamWindow::Placement;
using Kind = WindowKind;
using S = ScreenSequencer;
using W = WindowId;

constexpr const char16_t *generalMessage = u"سوالات آزمون عمومي در حال آماده سازي است";
constexpr const char16_t *specializedMessage = u"سوالات آزمون تخصصي در حال آماده سازي است";
constexpr const char16_t *reportMessage = u"منتظر نسخه هاي بعدي اين نرم افزار باشيد";
// The screen before the card: its message says something else, so title and spoken name say what it is.
constexpr const char16_t *reportTitle = u"کارنامه شما در حال آماده سازي است";

constexpr PreparingFacts preparingGeneral{generalMessage, generalMessage, 6255, 2400, 3375};
constexpr PreparingFacts preparingSpecialized{specializedMessage, specializedMessage, 6255, 2400, 3375};

const WindowFacts table[] = {
    {W::Form1, "Form1", "start window", Kind::Start, Placement::Centred, &S::beginPreparingGeneral, LoadStep::None, FrameClose::EndProgram},
    {W::Form4, "Form4", "preparing screen before the general section", Kind::Preparing, Placement::Centred, &S::beginGeneralSection, LoadStep::BuildGeneral, FrameClose::Ignore, {}, preparingGeneral},
    {W::Form3, "Form3", "general clock strip", Kind::ClockStrip, Placement::ClockStrip, &S::generalTimeUp, LoadStep::None, FrameClose::Ignore, Countdown::Kind::General},
    {W::maaref, "maaref", "general subject window", Kind::Subject, Placement::BelowStrip, &S::askEndGeneral, LoadStep::None, FrameClose::Ignore},
    {W::Form2, "Form2", "general subject window", Kind::Subject, Placement::BelowStrip, &S::askEndGeneral, LoadStep::None, FrameClose::Ignore},
    {W::zaban, "zaban", "general subject window", Kind::Subject, Placement::BelowStrip, &S::askEndGeneral, LoadStep::None, FrameClose::Ignore},
    {W::load1, "load1", "preparing screen that leads to the rest screen", Kind::Preparing, Placement::Centred, &S::beginRest, LoadStep::LeaveGeneral, FrameClose::Ignore, {}, preparingSpecialized},
    {W::recover, "recover", "rest screen", Kind::Rest, Placement::Centred, &S::restTimeUp, LoadStep::None, FrameClose::Ignore, Countdown::Kind::Rest},
    {W::load5, "load5", "preparing screen that leads straight to the specialized section", Kind::Preparing, Placement::Centred, &S::beginSpecializedDirect, LoadStep::LeaveGeneral, FrameClose::Ignore, {}, {specializedMessage, specializedMessage, 6135, 2400, 3375}},
    {W::timer, "timer", "specialized clock strip", Kind::ClockStrip, Placement::ClockStrip, &S::specializedTimeUp, LoadStep::None, FrameClose::Ignore, Countdown::Kind::Specialized},
    {W::riazi, "riazi", "specialized subject window", Kind::Subject, Placement::BelowStrip, &S::askEndSpecialized, LoadStep::None, FrameClose::Ignore},
    {W::zabant, "zabant", "specialized subject window", Kind::Subject, Placement::BelowStrip, &S::askEndSpecialized, LoadStep::None, FrameClose::Ignore},
    {W::madar, "madar", "specialized subject window", Kind::Subject, Placement::BelowStrip, &S::askEndSpecialized, LoadStep::None, FrameClose::Ignore},
    {W::program, "program", "specialized subject window", Kind::Subject, Placement::BelowStrip, &S::askEndSpecialized, LoadStep::None, FrameClose::Ignore},
    {W::sys, "sys", "specialized subject window", Kind::Subject, Placement::BelowStrip, &S::askEndSpecialized, LoadStep::None, FrameClose::Ignore},
    {W::zakhire, "zakhire", "specialized subject window", Kind::Subject, Placement::BelowStrip, &S::askEndSpecialized, LoadStep::None, FrameClose::Ignore},
    {W::sakhteman, "sakhteman", "specialized subject window", Kind::Subject, Placement::BelowStrip, &S::askEndSpecialized, LoadStep::None, FrameClose::Ignore},
    {W::load2, "load2", "preparing screen before the report card", Kind::Preparing, Placement::Centred, &S::showReportCard, LoadStep::LeaveSpecialized, FrameClose::Ignore, {}, {reportTitle, reportMessage, 6255, 2520, 3135}},
    {W::karname, "karname", "report card", Kind::ReportCard, Placement::Centred, &S::leaveReportCard, LoadStep::MarkRun, FrameClose::LeaveReportCard},
    {W::payan, "payan", "end screen", Kind::EndScreen, Placement::Centred, &S::endScreenTimeUp, LoadStep::None, FrameClose::EndProgram},
    {W::form20, "form20", "dialog: really leave the exam?", Kind::Dialog, Placement::Centred, &S::leaveExam, LoadStep::None, FrameClose::Hide, {}, {}, {u"آيا شما واقعا قصد خروج از آزمون را داريد؟", 840}},
    {W::exit2, "exit2", "dialog: has the general exam ended?", Kind::Dialog, Placement::Centred, &S::endGeneralSection, LoadStep::None, FrameClose::Hide, {}, {}, {u"آيا آزمون عمومي شما به پايان رسيد؟", 1080}},
    {W::exit3, "exit3", "dialog: has the specialized exam ended?", Kind::Dialog, Placement::Centred, &S::endSpecializedSection, LoadStep::None, FrameClose::Hide, {}, {}, {u"آيا آزمون تخصصي شما به پايان رسيد؟", 1080}},
    {W::tahlil, "tahlil", "analysis of the run", Kind::Analysis, Placement::Centred, &S::backFromAnalysis, LoadStep::None, FrameClose::BackToReportCard},
};

} // namespace

std::span<const WindowFacts> WindowTable::all() { return table; }

const WindowFacts &WindowTable::facts(WindowId id)
{
    const WindowFacts &row = table[static_cast<std::size_t>(id)];
    Q_ASSERT(row.id == id);
    return row;
}

WindowId WindowTable::idOf(QStringView name)
{
    for (const WindowFacts &row : table)
        if (name == QLatin1String(row.name))
            return row.id;
    qFatal("no exam window is called %s", qPrintable(name.toString()));
}

WindowId WindowTable::windowOf(const Subject &subject) { return idOf(subject.window); }

const Subject *WindowTable::subjectOf(WindowId id)
{
    const WindowFacts &row = facts(id);
    return row.kind == Kind::Subject ? ExamCatalogue::instance().subject(row.objectName()) : nullptr;
}

std::span<const WindowId> WindowTable::subjectWindows(Section section)
{
    static const std::array<std::vector<WindowId>, 2> bySection = [] {
        std::array<std::vector<WindowId>, 2> ids;
        for (const Subject &subject : ExamCatalogue::instance().subjects())
            ids[sectionIndex(subject.section)].push_back(windowOf(subject));
        return ids;
    }();
    return bySection[sectionIndex(section)];
}
