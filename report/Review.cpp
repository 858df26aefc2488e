/*
 * Turns a finished run's marks into per-question reviews and lays those reviews onto printed
 * pages. reviewSubject reads each question's four boxes through the caller's reader, scores them
 * with markQuestion and counts each result by its sign. reviewExam repeats that for every subject
 * in the catalogue, and reviewOf finds one of those reviews by its window. paginateReview only
 * places heights that the caller measures, so the print can measure in device units while the
 * pagination needs no unit. The remaining functions build the strings that the window and the
 * print share, keeping signs in front in right-to-left text.
 */
#include "report/Review.h"

#include "exam/ExamCatalogue.h"
#include "report/AnswerKey.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

SubjectReview reviewSubject(const Subject &subject, const BoxReader &isBoxMarked)
{
    SubjectReview review;
    review.subject = &subject;
    // Questions are numbered across the whole exam, so a subject's i-th question is firstQuestion
    // + i. With firstQuestion 31 and questionCount 30, the loop reviews questions 31 to 60.
    for (int i = 0; i < subject.questionCount; ++i) {
        QuestionReview q;
        q.question = subject.firstQuestion + i;
        q.key = AnswerKey::keyOf(q.question);
        bool marked[4];
        // Choices are 1..4 in the subject's box numbering but 0..3 in both arrays, hence c + 1 in
        // the call and index c for storage.
        for (int c = 0; c < 4; ++c) {
            marked[c] = isBoxMarked(subject.window, subject.boxOf(q.question, c + 1));
            q.marked[static_cast<std::size_t>(c)] = marked[c];
        }
        q.score = markQuestion(q.key, marked);
        // Only the sign of the score decides which count grows, so a score of 0 counts as
        // unanswered whatever marks the sheet holds.
        if (q.score > 0)
            ++review.right;
        else if (q.score < 0)
            ++review.wrong;
        else
            ++review.unanswered;
        review.questions.append(q);
    }
    return review;
}

QList<SubjectReview> reviewExam(const BoxReader &isBoxMarked)
{
    QList<SubjectReview> reviews;
    for (const Subject &subject : ExamCatalogue::instance().subjects())
        reviews << reviewSubject(subject, isBoxMarked);
    return reviews;
}

const SubjectReview *reviewOf(const QList<SubjectReview> &reviews, const QString &window)
{
    // This is a linear search. The returned pointer points into the list itself, so it stays valid
    // only while that list is neither destroyed nor changed.
    for (const SubjectReview &review : reviews)
        if (review.subject && review.subject->window == window)
            return &review;
    return nullptr;
}

QList<ReviewPage> paginateReview(const QList<SubjectReview> &reviews, const ReviewMeasure &measure,
                                 int pageHeight)
{
    using Kind = ReviewBlock::Kind;
    QList<ReviewPage> pages;
    int used = 0;
    // A continued page opens with the column headings again, and their height counts as already
    // used.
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
            // Example with pageHeight 100 and heading 20: a first entry with lines {6, 8, 8} makes
            // keep 42. A first entry with lines {6, 8, 90} needs 124 with the heading, which is
            // too tall, so only its row and first line (14) must fit, and keep is 34.
            keep += measure.heading + whole <= pageHeight ? whole : sum(first, 0, std::min<qsizetype>(first.size(), 2));
        }
        // A page that holds nothing yet is never abandoned for another, so even a heading with no
        // room anywhere lands on a page.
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
            // An entry that does not fit moves whole only if it fits on a continued page below the
            // repeated headings. Example: used 90, total 22, page 100, continued 10. The entry
            // starts the next page at 10 and leaves used at 32.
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
                // Takes as many whole lines as still fit. Tracing lines {6, 50, 50, 50} from used
                // 40 on a page of 100 with continued 10: 6 and 50 stay here (96), the next 50 goes
                // on a second page (60), and the last 50 on a third.
                while (from + count < lines.size() && used + height + lines[from + count] <= pageHeight)
                    height += lines[from + count++];
                if (count == 0 && fresh()) // a single line taller than a page
                    height = lines[from + count++];
                if (count > 0) {
                    pages.last().append({Kind::Entry, s, q, static_cast<int>(from), static_cast<int>(count)});
                    used += height;
                    from += count;
                }
                // When count is 0 on a page that already holds something, this new page makes the
                // next pass fresh, which forces at least one line, so the loop always moves
                // forward.
                if (from < lines.size())
                    newPage(s, true);
            }
        }
    }
    return pages;
}

QString reviewCountsText(const SubjectReview &review)
{
    return QStringLiteral("درست: %1    نادرست: %2    بي پاسخ: %3")
        .arg(review.right)
        .arg(review.wrong)
        .arg(review.unanswered);
}

QString reviewScoreText(int score)
{
    // A true minus sign reads better than a hyphen beside the numbers. The left-to-right mark
    // keeps the sign in front of the figure in right-to-left lines, where it would trail.
    if (score > 0)
        return QStringLiteral("\u200E+%1").arg(score);
    if (score < 0)
        return QStringLiteral("\u200E\u2212%1").arg(-score);
    return QStringLiteral("0");
}

QString reviewTimeText(qint64 ms)
{
    return QStringLiteral("زمان: ") + reviewDurationText(ms);
}

QString reviewDurationText(qint64 ms)
{
    // Seconds are truncated: 725900 ms becomes 725 s, shown as 12 minutes and 5 seconds.
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1 دقيقه و %2 ثانيه").arg(seconds / 60).arg(seconds % 60);
}

QString reviewMarksText(const QuestionReview &question)
{
    QStringList letters;
    for (int c = 1; c <= 4; ++c)
        if (question.marked[static_cast<std::size_t>(c - 1)])
            letters << Subject::choiceLetter(c);
    // The marked choices appear in order 1..4 as their letters, joined with an Arabic comma, so a
    // question marked twice shows both letters.
    return letters.isEmpty() ? QStringLiteral("-") : letters.join(QStringLiteral("، "));
}

QString reviewPercentText(double percentage)
{
    // Rounds to hundredths first. So 50.004 becomes 50 and prints with no decimals, while −12.5
    // prints as U+2212 followed by 12.50, in the locale's digits and separator. A value that
    // rounds to −0 fails the rounded < 0 test and prints with no sign.
    const double rounded = std::round(percentage * 100) / 100;
    const bool whole = rounded == std::floor(rounded);
    QString text = QLocale().toString(std::abs(rounded), 'f', whole ? 0 : 2);
    return rounded < 0 ? QStringLiteral("\u2212") + text : text;
}

QString reviewLevelText(int level)
{
    // Casting to qint64 before negating keeps the smallest int from overflowing.
    return level < 0 ? QStringLiteral("\u2212%1").arg(-static_cast<qint64>(level)) : QString::number(level);
}
