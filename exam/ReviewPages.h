#pragma once

#include <QList>

#include <functional>

struct SubjectReview;

// The printed review's subjects laid on pages. The print measures its pieces in any one
// unit and the pagination only places them: a subject's heading starts on the page that
// also holds its first entry, and an entry (its row and the lines of its explanation)
// moves whole to the next page unless it alone is taller than a page (or, for a subject's
// first entry, unless it and the heading together are).
struct ReviewMeasure
{
    int heading = 0;   // a subject's title, counts and column headings
    int continued = 0; // the column headings again, atop a page that goes on with a subject
    // The heights of a question's entry from the top: its row, then each explanation line.
    std::function<QList<int>(int subject, int question)> entryLines;
};
struct ReviewBlock
{
    enum class Kind { Heading, Continued, Entry };
    Kind kind;
    int subject;       // index into the reviews
    int question = -1; // an entry's index into the subject's questions
    int firstLine = 0; // an entry's lines on this page: [firstLine, firstLine + lines)
    int lines = 0;
};
using ReviewPage = QList<ReviewBlock>;
QList<ReviewPage> paginateReview(const QList<SubjectReview> &reviews, const ReviewMeasure &measure,
                                 int pageHeight);
