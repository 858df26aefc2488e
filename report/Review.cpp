#include "report/Review.h"

#include "exam/ExamCatalogue.h"
#include "report/AnswerKey.h"

#include <algorithm>

namespace {

// How many question rows must follow a subject's heading on its page.
constexpr int rowsKeptWithHeading = 3;

} // namespace

SubjectReview reviewSubject(const Subject &subject, const BoxReader &isBoxMarked)
{
    SubjectReview review;
    review.subject = &subject;
    for (int i = 0; i < subject.questionCount; ++i) {
        QuestionReview q;
        q.question = subject.firstQuestion + i;
        q.key = AnswerKey::keyOf(q.question);
        bool marked[4];
        for (int c = 0; c < 4; ++c) {
            marked[c] = isBoxMarked(subject.window, subject.boxOf(q.question, c + 1));
            q.marked[static_cast<std::size_t>(c)] = marked[c];
        }
        q.score = markQuestion(q.key, marked);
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
    for (const SubjectReview &review : reviews)
        if (review.subject && review.subject->window == window)
            return &review;
    return nullptr;
}

QList<ReviewPage> paginateReview(const QList<SubjectReview> &reviews, int linesPerPage)
{
    using Kind = ReviewLine::Kind;
    constexpr int headingLines = 3;
    QList<ReviewPage> pages{ReviewPage{}};
    const int perPage = std::max(linesPerPage, headingLines + rowsKeptWithHeading);
    for (int s = 0; s < reviews.size(); ++s) {
        const int rows = static_cast<int>(reviews[s].questions.size());
        const int keep = headingLines + std::min(rows, rowsKeptWithHeading);
        if (!pages.last().isEmpty() && pages.last().size() + keep > perPage)
            pages.append(ReviewPage{});
        for (Kind kind : {Kind::Heading, Kind::Counts, Kind::Columns})
            pages.last().append({kind, s, -1});
        for (int q = 0; q < rows; ++q) {
            if (pages.last().size() >= perPage)
                pages.append(ReviewPage{{Kind::Columns, s, -1}});
            pages.last().append({Kind::Question, s, q});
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
    const qint64 seconds = ms / 1000;
    return QStringLiteral("زمان: %1 دقيقه و %2 ثانيه").arg(seconds / 60).arg(seconds % 60);
}

QString reviewMarksText(const QuestionReview &question)
{
    QStringList letters;
    for (int c = 1; c <= 4; ++c)
        if (question.marked[static_cast<std::size_t>(c - 1)])
            letters << Subject::choiceLetter(c);
    return letters.isEmpty() ? QStringLiteral("-") : letters.join(QStringLiteral("، "));
}
