/*
 * Turns the raw tallies into the report card. It computes one percentage for each of eight rows,
 * then the level as a weighted total, and writes each figure as the text its box shows.
 */
#include "report/ReportCard.h"

#include <QLocale>

namespace {

// The steps run in this order, each rounded to double; for row 8 the order shows in
// the fifteenth digit (sum = 65 gives 48.1481481481482).
double rowPercentage(double tally, int questions)
{
    const double a = tally * 0.01;
    const double b = a * 100;
    const double c = b / 3;
    const double d = c / questions;
    // Each question is worth 3, so a tally of 45 in a 30-question row gives 45 / 3 = 15, then 15 /
    // 30 = 0.5, then 50.
    return d * 100;
}

} // namespace

QString percentageText(double value)
{
    // With 15 significant digits and 'g', trailing zeros drop, so 50 prints as "50".
    QString text = QString::number(value, 'g', 15);
    const QString separator = QLocale().decimalPoint();
    if (separator != QLatin1String("."))
        text.replace(QLatin1Char('.'), separator);
    return text;
}

ReportCard computeReport(const Tallies &t)
{
    ReportCard card;
    const std::array<double, 7> tallies{double(t.ad), double(t.ma), double(t.za), double(t.ri),
                                        double(t.zt), double(t.md), double(t.pr)};
    // Question counts for rows 1 to 7; row 8 divides the single-precision `sum` by 45.
    const std::array<int, 7> questions{30, 30, 30, 15, 10, 15, 15};
    for (std::size_t r = 0; r < 7; ++r)
        card.percentages[r] = rowPercentage(tallies[r], questions[r]);
    card.percentages[7] = rowPercentage(static_cast<double>(t.sum), 45);

    int s = t.ad + t.ma;
    s = s + t.za;
    s = s + 3 * t.ri;
    s = s + 1 * t.zt;
    s = s + 2 * t.md;
    s = s + 3 * t.pr;
    const float fiveSum = 5.0f * t.sum;
    const float total = static_cast<float>(s) + fiveSum;
    // The weighted total is in float and truncated toward zero; with only `ad` at 3, the level is
    // 30.
    card.level = static_cast<int>(total * 10);

    for (std::size_t r = 0; r < 8; ++r)
        card.texts[r] = percentageText(card.percentages[r]);
    card.texts[8] = QString::number(card.level);
    return card;
}
