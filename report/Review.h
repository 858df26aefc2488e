#pragma once

#include "report/Marking.h"

#include <QList>
#include <QString>

#include <array>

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

// The printed review, broken into pages of at most `linesPerPage` lines. A subject's
// heading lines never end a page: they start on the page that also holds its first rows.
struct ReviewLine
{
    enum class Kind { Heading, Counts, Columns, Question };
    Kind kind;
    int subject;  // index into the reviews
    int question; // index into the subject's questions; -1 for the heading lines
};
using ReviewPage = QList<ReviewLine>;
QList<ReviewPage> paginateReview(const QList<SubjectReview> &reviews, int linesPerPage);

// Texts of the review, shared by the window and the print.
QString reviewCountsText(const SubjectReview &review);
QString reviewScoreText(int score);
// The time a subject window was on screen, as the review shows it: "زمان: 12 دقيقه و 5 ثانيه".
QString reviewTimeText(qint64 ms);
// The candidate's marks as letters, "-" when blank.
QString reviewMarksText(const QuestionReview &question);
