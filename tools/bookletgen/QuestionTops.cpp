#include "QuestionTops.h"

#include <algorithm>

namespace booklet {

QByteArray questionTopsTable(const QList<QuestionPlacement> &placements)
{
    QByteArray table;
    for (const QuestionPlacement &placement : placements)
        table += QByteArray::number(placement.number) + ' ' + QByteArray::number(placement.top) + '\n';
    return table;
}

QStringList checkQuestionTops(const QList<QuestionPlacement> &placements, const BookletFormat &format,
                              int pictureHeight)
{
    QStringList errors;
    const QString window = QString::fromLatin1(format.window);
    const int expected = format.lastQuestion - format.firstQuestion + 1;
    if (placements.size() != expected)
        errors << QStringLiteral("%1: the tops table holds %2 questions, the booklet %3")
                      .arg(window)
                      .arg(placements.size())
                      .arg(expected);
    const int limit = std::min(pictureHeight, format.usableHeight);
    int previous = -1;
    for (qsizetype i = 0; i < placements.size(); ++i) {
        const QuestionPlacement &p = placements[i];
        if (p.number != format.firstQuestion + i)
            errors << QStringLiteral("%1: the tops table has question %2 where %3 should be")
                          .arg(window)
                          .arg(p.number)
                          .arg(format.firstQuestion + i);
        if (p.top < 0 || p.top >= limit)
            errors << QStringLiteral("%1: question %2 starts at row %3, outside the picture's %4 rows")
                          .arg(window)
                          .arg(p.number)
                          .arg(p.top)
                          .arg(limit);
        if (p.top <= previous)
            errors << QStringLiteral("%1: question %2 starts at row %3, not below the question before it (%4)")
                          .arg(window)
                          .arg(p.number)
                          .arg(p.top)
                          .arg(previous);
        previous = p.top;
    }
    return errors;
}

} // namespace booklet
