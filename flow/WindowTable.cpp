/*
 * Builds, at compile time, one WindowFacts row per window, stored at that window's
 * Windows::indexOf position, and answers lookups on it by id, by object name and by section.
 * Subject windows get a default row. The flowWindows and dialogs lists then overwrite the rows of
 * their own windows. A static_assert stops the build unless every other window has exactly one row
 * in those lists. Section lists come from the catalogue the first time they are asked for.
 */
#include "flow/WindowTable.h"

#include <array>
#include <vector>

namespace {

using Kind = WindowKind;
using W = WindowId;

constexpr const char16_t *generalMessage = u"سوالات آزمون عمومي در حال آماده سازي است";
constexpr const char16_t *specializedMessage = u"سوالات آزمون تخصصي در حال آماده سازي است";
constexpr const char16_t *reportMessage = u"منتظر نسخه هاي بعدي اين نرم افزار باشيد";
// The screen before the card: its message says something else, so title and spoken name say what it is.
constexpr const char16_t *reportTitle = u"کارنامه شما در حال آماده سازي است";

// Fields in order: title, message, address width, message left, message width. load5 differs from
// preparingSpecialized only in its address width (6135 against 6255).
constexpr PreparingFacts preparingGeneral{generalMessage, generalMessage, 6255, 2400, 3375};
constexpr PreparingFacts preparingSpecialized{specializedMessage, specializedMessage, 6255, 2400, 3375};

// Every window that is neither a subject window nor a dialog; those rows follow from their
// lines in Windows.def.
constexpr WindowFacts flowWindows[] = {
    {W::Form1, Kind::Start, FrameClose::EndProgram},
    {W::Form4, Kind::Preparing, FrameClose::Ignore, {}, preparingGeneral},
    {W::Form3, Kind::ClockStrip, FrameClose::Ignore, Countdown::Kind::General},
    {W::load1, Kind::Preparing, FrameClose::Ignore, {}, preparingSpecialized},
    {W::recover, Kind::Rest, FrameClose::Ignore, Countdown::Kind::Rest},
    {W::load5, Kind::Preparing, FrameClose::Ignore, {}, {specializedMessage, specializedMessage, 6135, 2400, 3375}},
    {W::timer, Kind::ClockStrip, FrameClose::Ignore, Countdown::Kind::Specialized},
    {W::load2, Kind::Preparing, FrameClose::Ignore, {}, {reportTitle, reportMessage, 6255, 2520, 3135}},
    {W::karname, Kind::ReportCard, FrameClose::LeaveReportCard},
    {W::payan, Kind::EndScreen, FrameClose::EndProgram},
    {W::tahlil, Kind::Analysis, FrameClose::BackToReportCard},
};

// The window manager's close button on a dialog does what No does.
constexpr WindowFacts dialogs[] = {
#define EXAM_WINDOW(name, placement)
#define EXAM_SUBJECT_WINDOW(name)
#define EXAM_DIALOG(name, question, left) {W::name, Kind::Dialog, FrameClose::Hide, {}, {}, {question, left}},
#include "exam/Windows.def"
#undef EXAM_WINDOW
#undef EXAM_SUBJECT_WINDOW
#undef EXAM_DIALOG
};

// The row every window starts with: nothing but its id and kind, and the frame's close button does
// nothing.
constexpr WindowFacts subjectRow(WindowId id) { return {id, Kind::Subject, FrameClose::Ignore}; }

// Order matters: subject rows fill all Windows::count slots first, so any slot the two lists do
// not name keeps a subject row.
constexpr std::array<WindowFacts, Windows::count> table = [] {
    std::array<WindowFacts, Windows::count> rows{};
    for (const WindowId id : Windows::all)
        rows[Windows::indexOf(id)] = subjectRow(id);
    for (const WindowFacts &row : flowWindows)
        rows[Windows::indexOf(row.id)] = row;
    for (const WindowFacts &row : dialogs)
        rows[Windows::indexOf(row.id)] = row;
    return rows;
}();

// Each window that is neither a subject window nor a dialog has one row in flowWindows.
constexpr bool everyWindowOnce()
{
    // Counts how often each window is named across both lists. A dialog listed twice counts 2, and
    // a flow window left out counts 0 while needing 1; either returns false and fails the build.
    std::array<int, Windows::count> rows{};
    for (const WindowFacts &row : flowWindows)
        ++rows[Windows::indexOf(row.id)];
    for (const WindowFacts &row : dialogs)
        ++rows[Windows::indexOf(row.id)];
    for (const WindowId id : Windows::all)
        if (rows[Windows::indexOf(id)] != (Windows::isSubjectWindow(id) ? 0 : 1))
            return false;
    return true;
}
static_assert(everyWindowOnce(), "each window of Windows.def but the subject windows and dialogs needs one row here");

} // namespace

// The span covers the static table, so it stays valid for the program's life.
std::span<const WindowFacts> WindowTable::all() { return table; }

// The id must be one of Windows::all; indexOf picks the slot, with no search.
const WindowFacts &WindowTable::facts(WindowId id) { return table[Windows::indexOf(id)]; }

// Linear search over every window, comparing against Windows::name.
WindowId WindowTable::idOf(QStringView name)
{
    for (const WindowId id : Windows::all)
        if (name == QLatin1String(Windows::name(id)))
            return id;
    qFatal("no exam window is called %s", qPrintable(name.toString()));
}

std::span<const WindowId> WindowTable::subjectWindows(Section section)
{
    // Built once, on the first call, from the catalogue's subject order; slot 0 or 1 is chosen by
    // sectionIndex. A section with no subjects gets an empty span.
    static const std::array<std::vector<WindowId>, 2> bySection = [] {
        std::array<std::vector<WindowId>, 2> ids;
        for (const Subject &subject : ExamCatalogue::instance().subjects())
            ids[sectionIndex(subject.section)].push_back(subject.window);
        return ids;
    }();
    return bySection[sectionIndex(section)];
}
