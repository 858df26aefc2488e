#pragma once

#include "exam/ExamCatalogue.h"

#include <QList>

#include <array>

// The raw tallies of the report card, by tally. Each holds a whole number in single
// precision, as sa and sum always did; the others are exact there too.
struct Tallies
{
    std::array<float, tallyCount> values{};

    float &operator[](Tally tally) { return values[static_cast<std::size_t>(tally)]; }
    float operator[](Tally tally) const { return values[static_cast<std::size_t>(tally)]; }
    bool operator==(const Tallies &) const = default;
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
