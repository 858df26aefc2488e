#include "exam/ReportCard.h"

#include "exam/ExamCatalogue.h"
#include "exam/Figures.h"

namespace {

// The tally a report row reads; sa, sy and zaa reach the card only through sum.
double tallyOf(const Tallies &t, const ReportRow &row) { return t[*row.reads]; }

} // namespace

// The steps run in this order, each rounded to double; for row 8 the order shows in
// the fifteenth digit (sum = 65 gives 48.1481481481482). Dividing by a right answer's
// score, then by the questions, is dividing by the highest tally.
double rawPercentage(double tally, int questions)
{
    const double a = tally * 0.01;
    const double b = a * 100;
    const double c = b / Score::right;
    const double d = c / questions;
    return d * 100;
}

QString percentageText(double value)
{
    return withLocaleDecimalPoint(QString::number(value, 'g', 15));
}

ReportCard computeReport(const Tallies &t)
{
    ReportCard card;
    const std::span<const ReportRow> rows = ExamCatalogue::instance().percentageRows();
    for (std::size_t r = 0; r < rows.size(); ++r)
        card.percentages[r] = rawPercentage(tallyOf(t, rows[r]), rows[r].questions);

    // The level adds the weighted whole tallies of rows 1 to 7 in row order, then the
    // weighted sum, formed in single precision.
    int s = 0;
    for (const ReportRow &row : rows.first(rows.size() - 1))
        s = s + row.weight * static_cast<int>(tallyOf(t, row));
    const float weightedSum = static_cast<float>(rows.back().weight) * t[Tally::sum];
    const float total = static_cast<float>(s) + weightedSum;
    card.level = static_cast<int>(total * 10);

    for (std::size_t r = 0; r < rows.size(); ++r)
        card.texts[r] = percentageText(card.percentages[r]);
    card.texts[rows.size()] = QString::number(card.level);
    return card;
}
