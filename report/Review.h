#pragma once

#include "report/Marking.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

struct Subject;

// One question of a finished sheet seen against the key.
struct QuestionReview
{
    int question = 0;               // exam-wide number
    std::array<bool, 4> marked{};   // choices 1..4
    int key = 0;                    // key choice, 1..4
    int score = 0;                  // +3, -1 or 0, as the marking counts it
};

// A whole subject's sheet against the key, with the counts shown to the candidate.
struct SubjectReview
{
    const Subject *subject = nullptr;
    QList<QuestionReview> questions;
    int right = 0;
    int wrong = 0;
    int unanswered = 0;
};

// Reads the subject's marks through the reader and scores every question with the
// marking's own rule.
SubjectReview reviewSubject(const Subject &subject, const BoxReader &isBoxMarked);
// Every subject of the exam, in the catalogue's order: the one review of a finished run.
QList<SubjectReview> reviewExam(const BoxReader &isBoxMarked);
// The review of one subject window among them; nullptr if it is not there.
const SubjectReview *reviewOf(const QList<SubjectReview> &reviews, const QString &window);

// The printed review's subjects laid on pages. The print measures its pieces in any one
// unit and the pagination only places them: a subject's heading starts on the page that
// also holds its first entry, and an entry (its row and the lines of its explanation)
// moves whole to the next page unless it alone is taller than a page (or, for a subject's
// first entry, unless it and the heading together are).
struct ReviewMeasure
{
    int heading = 0;   // a subject's title, counts and column headings
    int continued = 0; // the column headings again, atop a page that goes on with a subject
    // The heights of a question's entry from the top: its row, then each explanation line.
    std::function<QList<int>(int subject, int question)> entryLines;
};
struct ReviewBlock
{
    enum class Kind { Heading, Continued, Entry };
    Kind kind;
    int subject;       // index into the reviews
    int question = -1; // an entry's index into the subject's questions
    int firstLine = 0; // an entry's lines on this page: [firstLine, firstLine + lines)
    int lines = 0;
};
using ReviewPage = QList<ReviewBlock>;
QList<ReviewPage> paginateReview(const QList<SubjectReview> &reviews, const ReviewMeasure &measure,
                                 int pageHeight);

// Texts of the review, shared by the window and the print.
QString reviewCountsText(const SubjectReview &review);
QString reviewScoreText(int score);
// The time a subject window was on screen, as the review shows it: "زمان: 12 دقيقه و 5 ثانيه".
QString reviewTimeText(qint64 ms);
// The same time without the label: "12 دقيقه و 5 ثانيه".
QString reviewDurationText(qint64 ms);
// The candidate's marks as letters, "-" when blank.
QString reviewMarksText(const QuestionReview &question);
// A raw percentage as the printed review shows it: rounded to two decimals, no decimals when
// whole, a true minus sign (U+2212); the level likewise.
QString reviewPercentText(double percentage);
QString reviewLevelText(int level);

