/*
 * Bundles what the printed review needs from one marked run, then adds each catalogue subject's
 * booklet explanations by exam-wide question number; a repeated number keeps the last one read.
 */
#include "exam/ReviewPrintout.h"

#include "exam/BookletText.h"
#include "exam/ExamCatalogue.h"
#include "exam/ExamRun.h"

ReviewPrintout reviewPrintout(const ExamRun &run)
{
    Q_ASSERT(run.isMarked());
    ReviewPrintout printout{run.reviews(), run.card(), {}, run.timesOnScreen(), analyseRun(run)};
    for (const Subject &subject : ExamCatalogue::instance().subjects())
        for (const BookletEntry &entry : readBookletText(subject.name()))
            if (entry.isQuestion())
                printout.explanations.insert(entry.number, entry.explanation);
    return printout;
}
