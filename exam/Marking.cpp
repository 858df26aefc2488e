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
    for (const SubjectReview &review : reviews) {
        const Subject &subject = *review.subject;
        // The review scored each question with markQuestion; the tally adds them up.
        for (const QuestionReview &question : review.questions) {
            const int effect = question.score;
            const QString &tally = subject.tally;
            if (tally == "ad") t.ad += effect;
            else if (tally == "ma") t.ma += effect;
            else if (tally == "za") t.za += effect;
            else if (tally == "ri") t.ri += effect;
            else if (tally == "zt") t.zt += effect;
            else if (tally == "md") t.md += effect;
            else if (tally == "pr") t.pr += effect;
            else if (tally == "sy") t.sy += effect;
            else if (tally == "zaa") t.zaa += effect;
            else if (tally == "sa") t.sa = t.sa + static_cast<float>(effect);
        }
    }
    // Formed once, after the last sheet: sy + sa + zaa, left to right.
    t.sum = static_cast<float>(static_cast<float>(t.sy) + t.sa) + static_cast<float>(t.zaa);
    return t;
}
