#include "exam/ExamCatalogue.h"

#include <array>

namespace {

// Persian texts keep the Arabic yeh and kaf they are written with.
const std::array<Subject, 10> &subjectTable()
{
    using Sheet = SubjectLayout::Sheet;
    constexpr TwipsRect generalTitle{840, 120, 1935, 615};
    constexpr TwipsRect publisher{5760, 9240, 3615, 615};
    constexpr TwipsRect publisherNarrow{5880, 9240, 3495, 615};
    // Subject buttons stand left to right in question order; note Command8 stands left of Command7.
    static const std::array<Subject, 10> table{{
        {"maaref", QStringLiteral("معارف اسلامي"), Section::General, 1, 30, "ma", 2, false,
         {generalTitle, publisher, Sheet::TwoFrames,
          {5760, 960, 8895, 7935, 240, 8655, 23040, 14760, 960, 375, 7935, -2500}, "Command5", 3600}},
        {"Form2", QStringLiteral("ادبيات فارسي"), Section::General, 31, 30, "ad", 1, false,
         {generalTitle, publisherNarrow, Sheet::TwoFrames,
          {5520, 960, 9255, 7815, 120, 9135, 31920, 14880, 960, 375, 7935, -2500}, "Command3", 6600}},
        {"zaban", QStringLiteral("زبان خارجه"), Section::General, 61, 30, "za", 3, true,
         {generalTitle, publisher, Sheet::TwoFrames,
          {5280, 960, 9375, 7815, 120, 9255, 24240, 14760, 960, 375, 7935, -2500}, "Command4", 9600}},
        {"riazi", QStringLiteral("رياضي و آمار"), Section::Specialized, 91, 15, "ri", 4, false,
         {{720, 9360, 1935, 615}, publisher, Sheet::OneFrame,
          {5520, 960, 9255, 7815, 120, 9135, 31920, 14880, 960, 375, 7935, 16000}, "Command3", 240}},
        {"zabant", QStringLiteral("زبان تخصصي"), Section::Specialized, 106, 10, "zt", 5, true,
         {{720, 9360, 1935, 615}, {5640, 9240, 3735, 615}, Sheet::OneFrameLower,
          {6000, 840, 8775, 7815, 360, 9135, 31920, 14880, 840, 375, 7935, 19720}, "Command4", 2400}},
        {"madar", QStringLiteral("مدار منطقي"), Section::Specialized, 116, 15, "md", 6, false,
         {{840, 9360, 1935, 615}, publisherNarrow, Sheet::OneFrame,
          {5520, 960, 9255, 7815, 0, 9735, 34800, 14880, 960, 375, 7935, -2500}, "Command5", 4560}},
        {"program", QStringLiteral("برنامه سازي کامپيوتر"), Section::Specialized, 131, 15, "pr", 7, false,
         {{360, 9360, 2415, 615}, publisher, Sheet::OneFrame,
          {6240, 960, 8415, 7815, 120, 14655, 32040, 14760, 960, 375, 7935, 5830}, "Command6", 6720}},
        {"sys", QStringLiteral("سيستم عامل"), Section::Specialized, 146, 15, "sy", 8, false,
         {{720, 9360, 1815, 615}, publisher, Sheet::OneFrame,
          {6240, 960, 8535, 7815, 0, 9135, 31920, 14880, 960, 375, 7935, 17700}, "Command8", 8880}},
        {"zakhire", QStringLiteral("ذخيره و بازيابي اطلاعات"), Section::Specialized, 161, 15, "zaa", 8, false,
         {{120, 9360, 2655, 615}, publisher, Sheet::OneFrame,
          {6240, 960, 8535, 7815, 120, 9135, 31920, 14880, 960, 375, 7935, 17900}, "Command7", 11040}},
        {"sakhteman", QStringLiteral("ساختمان داده ها"), Section::Specialized, 176, 15, "sa", 8, false,
         {{480, 9360, 2055, 615}, publisher, Sheet::OneFrame,
          {6240, 960, 8535, 7815, 120, 9135, 31920, 14880, 960, 375, 7935, 17650}, "Command9", 13200}},
    }};
    return table;
}

const std::array<ReportRow, 9> &reportTable()
{
    static const std::array<ReportRow, 9> table{{
        {1, QStringLiteral("زبان و ادبيات فارسي"), "ad", 30, 1},
        {2, QStringLiteral("معارف اسلامي"), "ma", 30, 1},
        {3, QStringLiteral("زبان انگليسي"), "za", 30, 1},
        {4, QStringLiteral("رياضي و آمار"), "ri", 15, 3},
        {5, QStringLiteral("زبان تخصصي"), "zt", 10, 1},
        {6, QStringLiteral("مدار منطقي"), "md", 15, 2},
        {7, QStringLiteral("برنامه سازي کامپيوتر"), "pr", 15, 3},
        {8, QStringLiteral("دروس تخصصي نرم افزار "), "sum", 45, 5},
        {9, QStringLiteral("تراز نهايي آزمون "), "", 190, 0},
    }};
    return table;
}

constexpr std::array<Section, 2> sectionOrder{Section::General, Section::Specialized};
constexpr std::size_t generalSubjectCount = 3;

} // namespace

QString Subject::choiceLetter(int choice)
{
    static const QString letters[] = {QStringLiteral("الف"), QStringLiteral("ب"), QStringLiteral("ج"),
                                      QStringLiteral("د")};
    return choice >= 1 && choice <= 4 ? letters[choice - 1] : QString();
}

const ExamCatalogue &ExamCatalogue::instance()
{
    static const ExamCatalogue catalogue;
    return catalogue;
}

std::span<const Section> ExamCatalogue::sections() const { return sectionOrder; }

std::span<const Subject> ExamCatalogue::subjects() const { return subjectTable(); }

std::span<const Subject> ExamCatalogue::subjects(Section section) const
{
    const std::span<const Subject> all = subjectTable();
    return section == Section::General ? all.first(generalSubjectCount)
                                       : all.subspan(generalSubjectCount);
}

const Subject *ExamCatalogue::subject(const QString &window) const
{
    for (const Subject &s : subjectTable())
        if (s.window == window)
            return &s;
    return nullptr;
}

const Subject *ExamCatalogue::subjectOfQuestion(int question) const
{
    for (const Subject &s : subjectTable())
        if (question >= s.firstQuestion && question <= s.lastQuestion())
            return &s;
    return nullptr;
}

QString ExamCatalogue::firstWindow(Section section) const
{
    return subjects(section).front().window;
}

int ExamCatalogue::minutesAllowed(Section section) const
{
    return section == Section::General ? 60 : 100;
}

int ExamCatalogue::questionCount(Section section) const
{
    int total = 0;
    for (const Subject &s : subjects(section))
        total += s.questionCount;
    return total;
}

std::span<const ReportRow> ExamCatalogue::reportRows() const { return reportTable(); }
