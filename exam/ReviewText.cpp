/*
 * Formats the review's counts, times, marks and figures as text; signs go through signedFigure so
 * every figure shows them alike.
 */
#include "exam/ReviewText.h"

#include "exam/ExamCatalogue.h"
#include "exam/Figures.h"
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
    return signedFigure(score, true);
}

QString reviewTimeText(qint64 ms)
{
    return QStringLiteral("زمان: ") + reviewDurationText(ms);
}

QString reviewDurationText(qint64 ms)
{
    // Whole seconds only, truncated: 725,900 ms gives 725 s, shown as 12 minutes and 5 seconds.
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
    // Rounded before the form is chosen, so 49.999 becomes 50 and shows no decimals while 33.3333
    // shows 33.33; the magnitude takes the locale's digits and the sign goes to signedFigure
    // separately.
    const double rounded = std::round(percentage * 100) / 100;
    const bool whole = rounded == std::floor(rounded);
    return signedFigure(QLocale().toString(std::abs(rounded), 'f', whole ? 0 : 2), rounded < 0);
}

QString reviewLevelText(int level)
{
    return signedFigure(level);
}
