#include "exam/ReviewText.h"

#include "exam/ExamCatalogue.h"
#include "exam/Review.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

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
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1 دقيقه و %2 ثانيه").arg(seconds / 60).arg(seconds % 60);
}

QString reviewMarksText(const QuestionReview &question)
{
    QStringList letters;
    for (int c = 1; c <= 4; ++c)
        if (question.marked[static_cast<std::size_t>(c - 1)])
            letters << Subject::choiceLetter(c);
    return letters.isEmpty() ? QStringLiteral("-") : letters.join(QStringLiteral("، "));
}

QString reviewPercentText(double percentage)
{
    const double rounded = std::round(percentage * 100) / 100;
    const bool whole = rounded == std::floor(rounded);
    QString text = QLocale().toString(std::abs(rounded), 'f', whole ? 0 : 2);
    return rounded < 0 ? QStringLiteral("\u2212") + text : text;
}

QString reviewLevelText(int level)
{
    return level < 0 ? QStringLiteral("\u2212%1").arg(-static_cast<qint64>(level)) : QString::number(level);
}
