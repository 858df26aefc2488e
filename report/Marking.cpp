#include "report/Marking.h"

#include "exam/ExamCatalogue.h"
#include "report/Review.h"

#include <array>

namespace {

// The windows in the order they are marked.
constexpr std::array<const char *, 10> markingOrder{
    "Form2", "zaban", "maaref", "riazi", "zabant", "madar", "program", "sys", "zakhire", "sakhteman"};

} // namespace

int markQuestion(int keyChoice, const bool (&marked)[4])
{
    bool otherMarked = false;
    for (int c = 1; c <= 4; ++c)
        if (c != keyChoice && marked[c - 1])
            otherMarked = true;
    if (marked[keyChoice - 1] && !otherMarked)
        return 3;
    if (otherMarked)
        return -1; // however many wrong choices are marked
    return 0;
}

Tallies markAnswerSheets(const BoxReader &isBoxMarked) { return tallyReviews(reviewExam(isBoxMarked)); }

Tallies tallyReviews(const QList<SubjectReview> &reviews)
{
    Tallies t;
    for (const char *windowName : markingOrder) {
        const SubjectReview *review = reviewOf(reviews, QString::fromLatin1(windowName));
        if (!review)
            continue;
        const Subject &subject = *review->subject;
        // The review scored each question with markQuestion; the tally adds them up.
        for (const QuestionReview &question : review->questions) {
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
    // Formed once, after the last question of sakhteman: sy + sa + zaa, left to right.
    t.sum = static_cast<float>(static_cast<float>(t.sy) + t.sa) + static_cast<float>(t.zaa);
    return t;
}
