#include "exam/ReviewPages.h"

#include "exam/Review.h"

#include <algorithm>

QList<ReviewPage> paginateReview(const QList<SubjectReview> &reviews, const ReviewMeasure &measure,
                                 int pageHeight)
{
    using Kind = ReviewBlock::Kind;
    QList<ReviewPage> pages;
    int used = 0;
    auto newPage = [&](int subject, bool continued) {
        pages.append(ReviewPage{});
        used = 0;
        if (continued) {
            pages.last().append({Kind::Continued, subject});
            used = measure.continued;
        }
    };
    // Nothing but the column headings yet: moving on would not win any room.
    auto fresh = [&] { return pages.last().size() == 1 && pages.last().first().kind == Kind::Continued; };
    auto sum = [](const QList<int> &heights, qsizetype from, qsizetype count) {
        int total = 0;
        for (qsizetype i = from; i < from + count; ++i)
            total += heights[i];
        return total;
    };

    for (int s = 0; s < reviews.size(); ++s) {
        const int rows = static_cast<int>(reviews[s].questions.size());
        // The heading keeps its first entry with it; an entry too tall for any page keeps
        // at least its row and first explanation line.
        int keep = measure.heading;
        if (rows > 0) {
            const QList<int> first = measure.entryLines(s, 0);
            const int whole = sum(first, 0, first.size());
            keep += measure.heading + whole <= pageHeight ? whole : sum(first, 0, std::min<qsizetype>(first.size(), 2));
        }
        if (pages.isEmpty() || (!pages.last().isEmpty() && used + keep > pageHeight))
            newPage(s, false);
        pages.last().append({Kind::Heading, s});
        used += measure.heading;

        for (int q = 0; q < rows; ++q) {
            const QList<int> lines = measure.entryLines(s, q);
            const int total = sum(lines, 0, lines.size());
            // The first entry stays with its heading even when the two together need more
            // than a page.
            const bool withHeading = q == 0 && measure.heading + total > pageHeight;
            if (used + total > pageHeight && total <= pageHeight - measure.continued && !withHeading)
                newPage(s, true);
            if (used + total <= pageHeight) {
                pages.last().append({Kind::Entry, s, q, 0, static_cast<int>(lines.size())});
                used += total;
                continue;
            }
            // Taller than a page: it fills pages line by line, starting here when its row and
            // first line still fit (they do after its heading).
            if (!fresh() && !withHeading && used + sum(lines, 0, std::min<qsizetype>(lines.size(), 2)) > pageHeight)
                newPage(s, true);
            qsizetype from = 0;
            while (from < lines.size()) {
                qsizetype count = 0;
                int height = 0;
                while (from + count < lines.size() && used + height + lines[from + count] <= pageHeight)
                    height += lines[from + count++];
                if (count == 0 && fresh()) // a single line taller than a page
                    height = lines[from + count++];
                if (count > 0) {
                    pages.last().append({Kind::Entry, s, q, static_cast<int>(from), static_cast<int>(count)});
                    used += height;
                    from += count;
                }
                if (from < lines.size())
                    newPage(s, true);
            }
        }
    }
    return pages;
}
