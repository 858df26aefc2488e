/*
 * Checks the tops the typesetter gives for passages and questions against the booklet's format and
 * the rendered picture's height. It collects one message per problem instead of stopping at the
 * first, so a single run shows everything that disagrees.
 */
#include "QuestionTops.h"

#include <algorithm>

namespace booklet {

QStringList checkQuestionTops(const QList<QuestionPlacement> &entries, const BookletFormat &format,
                              int pictureHeight)
{
    QStringList errors;
    const QString window = QString::fromLatin1(format.window);
    // Passages carry number 0, so only questions are counted.
    const auto questions = std::count_if(entries.cbegin(), entries.cend(),
                                         [](const QuestionPlacement &e) { return e.number != 0; });
    // For example, questions 11 to 20 give 20 - 11 + 1 = 10.
    const int expected = format.lastQuestion - format.firstQuestion + 1;
    if (questions != expected)
        errors << QStringLiteral("%1: the table holds %2 questions, the booklet %3")
                      .arg(window)
                      .arg(questions)
                      .arg(expected);
    // A top must fall inside both the picture and the format's usable rows; for a 1800-row picture
    // and 1750 usable rows the limit is 1750, and a top of 1750 is refused.
    const int limit = std::min(pictureHeight, format.usableHeight);
    // Starting at -1 lets a first top of 0 pass the increasing check.
    int previous = -1;
    int nextNumber = format.firstQuestion;
    for (const QuestionPlacement &e : entries) {
        const QString what = e.number == 0 ? QStringLiteral("a passage") : QStringLiteral("question %1").arg(e.number);
        if (e.number != 0) {
            if (e.number != nextNumber)
                errors << QStringLiteral("%1: the table has question %2 where %3 should be")
                              .arg(window)
                              .arg(e.number)
                              .arg(nextNumber);
            // The expected number advances on every question, whether or not it matched, so
            // swapping questions 3 and 4 gives two messages and does not throw off the rest.
            ++nextNumber;
        }
        if (e.top < 0 || e.top >= limit)
            errors << QStringLiteral("%1: %2 starts at row %3, outside the picture's %4 rows")
                          .arg(window, what)
                          .arg(e.top)
                          .arg(limit);
        if (e.top <= previous)
            errors << QStringLiteral("%1: %2 starts at row %3, not below the entry before it (%4)")
                          .arg(window, what)
                          .arg(e.top)
                          .arg(previous);
        // Set even for an entry that failed, so each entry is only compared with the one directly
        // before it.
        previous = e.top;
    }
    return errors;
}

} // namespace booklet
