#pragma once

#include <QList>
#include <QString>

#include <functional>

// The raw tallies of the report card. The nine subject tallies are whole numbers;
// sa and sum are single precision, holding whole numbers.
struct Tallies
{
    int ad = 0;
    int ma = 0;
    int za = 0;
    int ri = 0;
    int zt = 0;
    int md = 0;
    int pr = 0;
    int sy = 0;
    int zaa = 0;
    float sa = 0.0f;
    float sum = 0.0f;
};

// Reads box k (from 1) of a subject window's answer sheet: marked or not.
using BoxReader = std::function<bool(const QString &window, int box)>;

struct SubjectReview;

// Marks every sheet against the answer key: +3 for the key choice alone, -1 when any
// other choice is marked, 0 for a blank question; then forms sum once.
Tallies markAnswerSheets(const BoxReader &isBoxMarked);
// The same tallies from the reviews of every subject, already scored.
Tallies tallyReviews(const QList<SubjectReview> &reviews);

// The effect of one question on its tally, given which of its four choices are marked.
int markQuestion(int keyChoice, const bool (&marked)[4]);
