#pragma once

#include "exam/WindowId.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <span>

// The fixed description of the mock exam: sections, subjects, numbering, report rows, timing.
// Constant data built into the program; every part reads it, none writes it.

enum class Section { General, Specialized };
// A section's place in whatever is kept per section: the general section first.
constexpr std::size_t sectionIndex(Section section) { return section == Section::General ? 0 : 1; }

// A rectangle of a window's layout, in twips.
struct TwipsRect
{
    int left, top, width, height;
};

// Where a subject window puts the pieces that differ between subjects.
struct SubjectLayout
{
    TwipsRect title;     // Label21
    TwipsRect publisher; // Label1
    // The answer sheet's frames: two side by side in the general windows, one otherwise,
    // standing lower in zabant.
    enum class Sheet { TwoFrames, OneFrame, OneFrameLower } sheet;
    // The booklet: Frame3, Picture1 within it, VScroll1; constant is C in
    // maximum = window height - picture height + C.
    struct Booklet
    {
        int frameLeft, frameTop, frameWidth, frameHeight;
        int pictureLeft, pictureWidth, pictureHeight;
        int scrollLeft, scrollTop, scrollWidth, scrollHeight;
        int constant;
    } booklet;
    // The subject's own button in its section's row of subject buttons.
    const char *button;
    int buttonLeft;
};

// The report card's tallies, by the names the marking gives them: one a subject (or more)
// feeds, then sum, which row 8 reads and which adds up the tallies of the subjects on that row.
enum class Tally { ad, ma, za, ri, zt, md, pr, sy, zaa, sa, sum };
inline constexpr std::size_t tallyCount = static_cast<std::size_t>(Tally::sum) + 1;

// The booklet picture the generator makes for a subject, in pixels at scale 1.
struct BookletPicture
{
    int width, height;
    bool progressive;
    int visibleWidth; // the viewer cuts columns from here on
    int usableHeight; // the viewer's scroll range ends at this row
};

struct Subject
{
    WindowId window; // the subject's window; its name also names the booklet's files
    QString title;   // Persian title shown on the window and its subject button
    Section section;
    int firstQuestion;
    int questionCount;
    Tally tally;     // the report card tally this subject's sheet feeds
    int reportRow;   // 1..8
    bool english;    // the booklet is in English
    SubjectLayout layout;
    BookletPicture picture;

    QString name() const { return Windows::objectName(window); }

    int choiceBoxes() const { return 4 * questionCount; }
    int lastQuestion() const { return firstQuestion + questionCount - 1; }

    // Box k (from 1) of the sheet stands for exam question firstQuestion + (k-1)/4 and
    // choice (k-1)%4 + 1; the four boxes of a question are consecutive, choice 1 first.
    int boxOf(int examQuestion, int choice) const { return 4 * (examQuestion - firstQuestion) + choice; }
    int questionOfBox(int box) const { return firstQuestion + (box - 1) / 4; }
    static int choiceOfBox(int box) { return (box - 1) % 4 + 1; }
    // The sheet's letter of a choice (1..4): "الف", "ب", "ج", "د"; empty otherwise.
    static QString choiceLetter(int choice);
};

// The card's rows: one raw percentage each, then the final level's row.
inline constexpr std::size_t percentageRowCount = 8;
inline constexpr std::size_t reportRowCount = percentageRowCount + 1;

struct ReportRow
{
    int row;           // 1..8; 9 for the final level
    QString label;     // kept exactly, trailing blank included
    std::optional<Tally> reads; // none for the level row, which reads every row
    int questions;
    int weight;        // weight in the final level; 0 for the level row

    // Every question right; 0 for the level row.
    int highestTally() const;
};

class ExamCatalogue
{
public:
    static const ExamCatalogue &instance();

    std::span<const Section> sections() const;
    std::span<const Subject> subjects() const;
    // The subjects of one section, in question order.
    std::span<const Subject> subjects(Section section) const;
    // The subject of a subject window; nullptr for any other window.
    const Subject *subject(WindowId window) const;
    // By the window's name, for tests and tools; nullptr for a name no subject window has.
    const Subject *subject(const QString &window) const;
    const Subject *subjectOfQuestion(int question) const;
    // Whether a tally reaches the card only through sum.
    bool addsToSum(Tally tally) const;

    WindowId firstWindow(Section section) const;
    int minutesAllowed(Section section) const;
    int restMinutes() const { return 5; }
    int questionCount(Section section) const;

    std::span<const ReportRow> reportRows() const;
    // The rows of the raw percentages, and the level's row after them.
    std::span<const ReportRow> percentageRows() const { return reportRows().first(percentageRowCount); }
    const ReportRow &levelRow() const { return reportRows()[percentageRowCount]; }

private:
    ExamCatalogue() = default;
};
