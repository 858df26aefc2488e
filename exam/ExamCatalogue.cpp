/*
 * Holds the exam's fixed data in function-local static tables, one of subjects and one of report
 * rows, and answers lookups over them through the single ExamCatalogue instance. Subjects stand in
 * question order with the general ones first. That order lets subjects(Section) split the table by
 * a count, and lets ExamRun index its sheets by a subject's position. Each subject's reportRow
 * links it to the report table, which addsToSum uses to find the tallies that row 8 adds up.
 */
#include "exam/ExamCatalogue.h"

#include "exam/Marking.h"

#include <algorithm>
#include <array>

namespace {

// Persian texts keep the Arabic yeh and kaf they are written with.
std::span<const Subject> subjectTable()
{
    using Sheet = SubjectLayout::Sheet;
    using W = WindowId;
    using T = Tally;
    // Rectangles several subjects share: the general title, and the publisher label in a wider and
    // a narrower form.
    constexpr TwipsRect generalTitle{840, 120, 1935, 615};
    constexpr TwipsRect publisher{5760, 9240, 3615, 615};
    constexpr TwipsRect publisherNarrow{5880, 9240, 3495, 615};
    // Subject buttons stand left to right in question order; note Command8 stands left of Command7.
    static const Subject table[] = {
        {W::maaref, QStringLiteral("معارف اسلامي"), Section::General, 1, 30, T::ma, 2, false,
         {generalTitle, publisher, Sheet::TwoFrames,
          {5760, 960, 8895, 7935, 240, 8655, 23040, 14760, 960, 375, 7935, -2500}, "Command5", 3600},
         {580, 1534, true, 577, 1534}},
        {W::Form2, QStringLiteral("ادبيات فارسي"), Section::General, 31, 30, T::ad, 1, false,
         {generalTitle, publisherNarrow, Sheet::TwoFrames,
          {5520, 960, 9255, 7815, 120, 9135, 31920, 14880, 960, 375, 7935, -2500}, "Command3", 6600},
         {618, 2125, false, 609, 2125}},
        {W::zaban, QStringLiteral("زبان خارجه"), Section::General, 61, 30, T::za, 3, true,
         {generalTitle, publisher, Sheet::TwoFrames,
          {5280, 960, 9375, 7815, 120, 9255, 24240, 14760, 960, 375, 7935, -2500}, "Command4", 9600},
         {618, 1613, false, 617, 1613}},
        {W::riazi, QStringLiteral("رياضي و آمار"), Section::Specialized, 91, 15, T::ri, 4, false,
         {{720, 9360, 1935, 615}, publisher, Sheet::OneFrame,
          {5520, 960, 9255, 7815, 120, 9135, 31920, 14880, 960, 375, 7935, 16000}, "Command3", 240},
         {611, 904, false, 609, 904}},
        {W::zabant, QStringLiteral("زبان تخصصي"), Section::Specialized, 106, 10, T::zt, 5, true,
         {{720, 9360, 1935, 615}, {5640, 9240, 3735, 615}, Sheet::OneFrameLower,
          {6000, 840, 8775, 7815, 360, 9135, 31920, 14880, 840, 375, 7935, 19720}, "Command4", 2400},
         {560, 654, false, 560, 654}},
        {W::madar, QStringLiteral("مدار منطقي"), Section::Specialized, 116, 15, T::md, 6, false,
         {{840, 9360, 1935, 615}, publisherNarrow, Sheet::OneFrame,
          {5520, 960, 9255, 7815, 0, 9735, 34800, 14880, 960, 375, 7935, -2500}, "Command5", 4560},
         {623, 2319, false, 617, 2319}},
        {W::program, QStringLiteral("برنامه سازي کامپيوتر"), Section::Specialized, 131, 15, T::pr, 7, false,
         {{360, 9360, 2415, 615}, publisher, Sheet::OneFrame,
          {6240, 960, 8415, 7815, 120, 14655, 32040, 14760, 960, 375, 7935, 5830}, "Command6", 6720},
         {555, 1587, false, 553, 1587}},
        {W::sys, QStringLiteral("سيستم عامل"), Section::Specialized, 146, 15, T::sy, 8, false,
         {{720, 9360, 1815, 615}, publisher, Sheet::OneFrame,
          {6240, 960, 8535, 7815, 0, 9135, 31920, 14880, 960, 375, 7935, 17700}, "Command8", 8880},
         {568, 793, false, 568, 792}},
        {W::zakhire, QStringLiteral("ذخيره و بازيابي اطلاعات"), Section::Specialized, 161, 15, T::zaa, 8, false,
         {{120, 9360, 2655, 615}, publisher, Sheet::OneFrame,
          {6240, 960, 8535, 7815, 120, 9135, 31920, 14880, 960, 375, 7935, 17900}, "Command7", 11040},
         {564, 782, false, 561, 778}},
        {W::sakhteman, QStringLiteral("ساختمان داده ها"), Section::Specialized, 176, 15, T::sa, 8, false,
         {{480, 9360, 2055, 615}, publisher, Sheet::OneFrame,
          {6240, 960, 8535, 7815, 120, 9135, 31920, 14880, 960, 375, 7935, 17650}, "Command9", 13200},
         {572, 791, false, 561, 791}},
    };
    // One row for each subject window of Windows.def.
    static_assert(std::size(table) == Windows::subjectCount);
    // The array lives for the whole program, so the span stays valid and each Subject keeps one
    // address; ExamRun's pointer-offset indexing depends on that.
    return table;
}

const std::array<ReportRow, reportRowCount> &reportTable()
{
    // Rows are in card order, and a subject's reportRow is a 1-based index into this array. The
    // subjects with tallies sy, zaa and sa all point at row 8, which reads sum.
    static const std::array<ReportRow, reportRowCount> table{{
        {1, QStringLiteral("زبان و ادبيات فارسي"), Tally::ad, 30, 1},
        {2, QStringLiteral("معارف اسلامي"), Tally::ma, 30, 1},
        {3, QStringLiteral("زبان انگليسي"), Tally::za, 30, 1},
        {4, QStringLiteral("رياضي و آمار"), Tally::ri, 15, 3},
        {5, QStringLiteral("زبان تخصصي"), Tally::zt, 10, 1},
        {6, QStringLiteral("مدار منطقي"), Tally::md, 15, 2},
        {7, QStringLiteral("برنامه سازي کامپيوتر"), Tally::pr, 15, 3},
        {8, QStringLiteral("دروس تخصصي نرم افزار "), Tally::sum, 45, 5},
        {9, QStringLiteral("تراز نهايي آزمون "), std::nullopt, 190, 0},
    }};
    return table;
}

constexpr std::array<Section, 2> sectionOrder{Section::General, Section::Specialized};

} // namespace

QString Subject::choiceLetter(int choice)
{
    static const QString letters[] = {QStringLiteral("الف"), QStringLiteral("ب"), QStringLiteral("ج"),
                                      QStringLiteral("د")};
    // Choices outside 1 to 4, such as 0 or 5, give an empty string instead of reading past the
    // array.
    return choice >= 1 && choice <= 4 ? letters[choice - 1] : QString();
}

const ExamCatalogue &ExamCatalogue::instance()
{
    // Built once on first use; the class holds no members, so all its data sits in the static
    // tables above.
    static const ExamCatalogue catalogue;
    return catalogue;
}

std::span<const Section> ExamCatalogue::sections() const { return sectionOrder; }

std::span<const Subject> ExamCatalogue::subjects() const { return subjectTable(); }

// The general count is computed on the first call and reused. The split is right only while every
// general subject precedes every specialized one; here the first three rows are general, so
// general gets three subjects and specialized the remaining seven.
std::span<const Subject> ExamCatalogue::subjects(Section section) const
{
    // The general subjects come first.
    static const std::size_t generalCount = static_cast<std::size_t>(std::ranges::count_if(
        subjectTable(), [](const Subject &s) { return s.section == Section::General; }));
    const std::span<const Subject> all = subjectTable();
    return section == Section::General ? all.first(generalCount) : all.subspan(generalCount);
}

// A linear search of the ten rows; a window that is not a subject window matches none and gives
// nullptr.
const Subject *ExamCatalogue::subject(WindowId window) const
{
    for (const Subject &s : subjectTable())
        if (s.window == window)
            return &s;
    return nullptr;
}

const Subject *ExamCatalogue::subject(const QString &window) const
{
    for (const Subject &s : subjectTable())
        if (window == QLatin1String(Windows::name(s.window)))
            return &s;
    return nullptr;
}

// True when some subject with this tally sits on a report row that reads sum. For example sy,
// through sys on row 8, gives true, and ad, through Form2 on row 1, gives false. Sum itself has no
// subject and gives false, which keeps tallyReviews from adding sum into itself.
bool ExamCatalogue::addsToSum(Tally tally) const
{
    for (const Subject &s : subjectTable())
        if (s.tally == tally && reportTable()[static_cast<std::size_t>(s.reportRow - 1)].reads == Tally::sum)
            return true;
    return false;
}

// The ranges run 1-30, 31-60 and so on up to 176-190 without gaps, so every question from 1 to 190
// finds a subject, and 0 or 191 gives nullptr.
const Subject *ExamCatalogue::subjectOfQuestion(int question) const
{
    for (const Subject &s : subjectTable())
        if (question >= s.firstQuestion && question <= s.lastQuestion())
            return &s;
    return nullptr;
}

WindowId ExamCatalogue::firstWindow(Section section) const
{
    // Both sections have subjects in the table, so front() never meets an empty span.
    return subjects(section).front().window;
}

int ExamCatalogue::minutesAllowed(Section section) const
{
    // Countdown starts its clocks one minute below these lengths, with 60 seconds in hand.
    return section == Section::General ? 60 : 100;
}

// From the table this is 90 for the general section (3 × 30) and 100 for the specialized one.
int ExamCatalogue::questionCount(Section section) const
{
    int total = 0;
    for (const Subject &s : subjects(section))
        total += s.questionCount;
    return total;
}

std::span<const ReportRow> ExamCatalogue::reportRows() const { return reportTable(); }

// Score::right is 3, so row 1 with 30 questions tops out at 90 and row 8 with 45 questions at 135;
// the level row reads no tally and gives 0.
int ReportRow::highestTally() const { return reads ? Score::right * questions : 0; }
