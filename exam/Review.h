#pragma once

#include "exam/WindowId.h"

#include <QList>
#include <QString>

#include <array>

class Marks;
struct Subject;

// One question of a finished sheet seen against the key.
struct QuestionReview
{
    int question = 0;               // exam-wide number
    std::array<bool, 4> marked{};   // choices 1..4
    int key = 0;                    // key choice, 1..4
    int score = 0;                  // Score::right, wrong or blank, as the marking counts it
};

// A whole subject's sheet against the key, with the counts shown to the candidate.
struct SubjectReview
{
    const Subject *subject = nullptr;
    QList<QuestionReview> questions;
    int right = 0;
    int wrong = 0;
    int unanswered = 0;
};

// Scores every question of the subject's marks with the marking's own rule.
SubjectReview reviewSubject(const Subject &subject, const Marks &marks);
// The review of one subject window among them; nullptr if it is not there.
const SubjectReview *reviewOf(const QList<SubjectReview> &reviews, WindowId window);
