#include "exam/Marking.h"

#include "exam/ExamCatalogue.h"
#include "exam/Review.h"

int markQuestion(int keyChoice, const bool (&marked)[4])
{
    bool otherMarked = false;
    for (int c = 1; c <= 4; ++c)
        if (c != keyChoice && marked[c - 1])
            otherMarked = true;
    if (marked[keyChoice - 1] && !otherMarked)
        return Score::right;
    if (otherMarked)
        return Score::wrong;
    return Score::blank;
}

Tallies tallyReviews(const QList<SubjectReview> &reviews)
{
    Tallies t;
    // Every tally holds whole numbers, so the order the sheets are added in cannot show.
    // The review scored each question with markQuestion; the tally adds them up.
    for (const SubjectReview &review : reviews)
        for (const QuestionReview &question : review.questions)
            t[review.subject->tally] += static_cast<float>(question.score);
    // Formed once, after the last sheet, from the tallies of the subjects on its row.
    const ExamCatalogue &catalogue = ExamCatalogue::instance();
    for (std::size_t i = 0; i < tallyCount; ++i)
        if (const auto tally = static_cast<Tally>(i); catalogue.addsToSum(tally))
            t[Tally::sum] += t[tally];
    return t;
}
