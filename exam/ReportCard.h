#pragma once

#include "exam/ExamCatalogue.h"
#include "exam/Marking.h"

#include <QString>

#include <array>

// The report card's figures: eight raw percentages and the final level, with their texts.
struct ReportCard
{
    std::array<double, percentageRowCount> percentages{};
    int level = 0;
    std::array<QString, reportRowCount> texts; // the percentages, then the level
};

// Pure: the same tallies always give the same card.
ReportCard computeReport(const Tallies &tallies);

// A tally as a share of the highest it could be (every question right), in percent, by the
// card's own steps: negative marking included, so it runs from lowestPercentage to
// highestPercentage.
double rawPercentage(double tally, int questions);
// Every question wrong, and every question right.
inline constexpr double lowestPercentage = 100.0 * Score::wrong / Score::right;
inline constexpr double highestPercentage = 100;

// A percentage in the ordinary text form: at most 15 significant digits, no exponent,
// leading zero kept, the user's decimal separator.
QString percentageText(double value);
