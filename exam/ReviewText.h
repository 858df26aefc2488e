#pragma once

#include <QString>

struct QuestionReview;
struct SubjectReview;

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
// whole, signed as every figure is; the level likewise.
QString reviewPercentText(double percentage);
QString reviewLevelText(int level);
