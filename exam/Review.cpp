/*
 * Scores each question of one subject against the answer key, and finds a subject's review by its
 * window. A question's four boxes are read through the subject's own box numbering and scored by
 * markQuestion; the sign of that score alone makes it right, wrong or unanswered.
 */
#include "exam/Review.h"

#include "exam/ExamCatalogue.h"
#include "exam/AnswerKey.h"
#include "exam/Marking.h"
#include "exam/Marks.h"

SubjectReview reviewSubject(const Subject &subject, const Marks &marks)
{
    SubjectReview review;
    review.subject = &subject;
    for (int i = 0; i < subject.questionCount; ++i) {
        QuestionReview q;
        q.question = subject.firstQuestion + i;
        q.key = AnswerKey::keyOf(q.question);
        // markQuestion takes the choices as a plain bool array, so each box is kept both here and
        // in q.marked.
        bool marked[4];
        for (int c = 0; c < 4; ++c) {
            marked[c] = marks.isMarked(subject.boxOf(q.question, c + 1));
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

const SubjectReview *reviewOf(const QList<SubjectReview> &reviews, WindowId window)
{
    // A linear scan; the pointer points into reviews, so it holds only while that list is left
    // unchanged.
    for (const SubjectReview &review : reviews)
        if (review.subject && review.subject->window == window)
            return &review;
    return nullptr;
}
