#include "exam/ReportCard.h"

#include "exam/ExamCatalogue.h"

#include <QLocale>

namespace {

// The points of one question (3) and the question count come from the catalogue's row.
double rowPercentage(double tally, const ReportRow &row)
{
    Q_ASSERT(row.highestTally == 3 * row.questions);
    return rawPercentage(tally, row.questions);
}

// The tally a report row reads; sa, sy and zaa reach the card only through sum.
double tallyOf(const Tallies &t, const ReportRow &row) { return t[*row.reads]; }

} // namespace

// The steps run in this order, each rounded to double; for row 8 the order shows in
// the fifteenth digit (sum = 65 gives 48.1481481481482).
double rawPercentage(double tally, int questions)
{
    const double a = tally * 0.01;
    const double b = a * 100;
    const double c = b / 3;
    const double d = c / questions;
    return d * 100;
}

QString percentageText(double value)
{
    QString text = QString::number(value, 'g', 15);
    const QString separator = QLocale().decimalPoint();
    if (separator != QLatin1String("."))
        text.replace(QLatin1Char('.'), separator);
    return text;
}

ReportCard computeReport(const Tallies &t)
{
    ReportCard card;
    const std::span<const ReportRow> rows = ExamCatalogue::instance().percentageRows();
    for (std::size_t r = 0; r < rows.size(); ++r)
        card.percentages[r] = rowPercentage(tallyOf(t, rows[r]), rows[r]);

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
