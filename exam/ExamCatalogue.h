#pragma once

#include "exam/Marking.h"

#include <QString>
#include <QStringList>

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

struct Subject
{
    QString window;  // the subject window's name, also its key in the catalogue
    QString title;   // Persian title shown on the window and its subject button
    Section section;
    int firstQuestion;
    int questionCount;
    QString tally;   // the report card tally this subject's sheet feeds
    int reportRow;   // 1..8
    bool english;    // the booklet is in English
    SubjectLayout layout;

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

struct ReportRow
{
    int row;           // 1..8; 9 for the final level
    QString label;     // kept exactly, trailing blank included
    QString reads;     // the tally read; "" for the level row, which reads every row
    int questions;
    int weight;        // weight in the final level; 0 for the level row

    // Every question right; 0 for the level row.
    int highestTally() const { return reads.isEmpty() ? 0 : Score::right * questions; }
};

class ExamCatalogue
{
public:
    static const ExamCatalogue &instance();

    std::span<const Section> sections() const;
    std::span<const Subject> subjects() const;
    // The subjects of one section, in question order.
    std::span<const Subject> subjects(Section section) const;
    const Subject *subject(const QString &window) const;
    const Subject *subjectOfQuestion(int question) const;

    QString firstWindow(Section section) const;
    int minutesAllowed(Section section) const;
    int restMinutes() const { return 5; }
    int questionCount(Section section) const;

    std::span<const ReportRow> reportRows() const;

private:
    ExamCatalogue() = default;
};
