#pragma once

#include "exam/ReportCard.h"
#include "exam/Review.h"
#include "exam/RunAnalysis.h"

#include "exam/WindowId.h"

#include <QHash>
#include <QMap>
#include <QList>
#include <QString>

class ExamRun;

// Everything the printed review shows, all of it from the one marked run.
struct ReviewPrintout
{
    QList<SubjectReview> reviews;          // the ten subjects, in the catalogue's order
    ReportCard card;                       // the eight raw percentages and the level
    QHash<int, QString> explanations;      // by exam-wide question number
    QMap<WindowId, qint64> timeOnScreenMs; // by subject window: how long it was on screen
    RunAnalysis analysis;                  // by topic, the pace, the answer changes
};

// The printout of a marked run, with the explanations of the built-in booklet tables.
ReviewPrintout reviewPrintout(const ExamRun &run);
