#pragma once

#include "report/ReportCard.h"
#include "report/Review.h"

#include <QHash>
#include <QList>
#include <QString>

class QPrinter;

// Everything the printed review shows, gathered by the flow from the one marked run.
struct ReviewPrintout
{
    QList<SubjectReview> reviews;          // the ten subjects, in the catalogue's order
    ReportCard card;                       // the eight raw percentages and the level
    QHash<int, QString> explanations;      // by exam-wide question number
    QHash<QString, qint64> timeOnScreenMs; // by subject window: how long it was on screen
};

// Prints the review as Persian text, right to left: a first page that sums the run up (the
// eight raw percentages as a bar chart, the level, the time per subject), then per subject
// its title, counts and time, and one entry per question (number, the candidate's marks,
// the key, the score as the screen shows it, and the explanation); pages numbered, and a
// subject's heading always on the page of its first entry. False if the printer could not
// be used.
bool printReview(const ReviewPrintout &printout, QPrinter &printer);
