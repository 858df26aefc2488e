#pragma once

#include <QList>

// The raw tallies of the report card. The nine subject tallies are whole numbers;
// sa and sum are single precision, holding whole numbers.
struct Tallies
{
    int ad = 0;
    int ma = 0;
    int za = 0;
    int ri = 0;
    int zt = 0;
    int md = 0;
    int pr = 0;
    int sy = 0;
    int zaa = 0;
    float sa = 0.0f;
    float sum = 0.0f;
};

struct SubjectReview;

// What one question scores against the answer key: the key choice alone, any other choice
// marked (however many), nothing marked. Every figure of the marking follows from these.
namespace Score {
inline constexpr int right = 3;
inline constexpr int wrong = -1;
inline constexpr int blank = 0;
} // namespace Score

// The tallies from the reviews of every subject, each question already scored against the
// answer key; sum is formed once, after the last.
Tallies tallyReviews(const QList<SubjectReview> &reviews);

// The effect of one question on its tally, given which of its four choices are marked.
int markQuestion(int keyChoice, const bool (&marked)[4]);
