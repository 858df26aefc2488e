#pragma once

#include "BookletSource.h"
#include "BookletTypesetter.h"

#include <QString>

// The booklet's table, built into the program beside its picture
// (:/booklets/<window>.questions.tsv): one record per passage and question, in reading order,
// for the viewer (where each starts), the screen reader (its text) and the review (its
// explanation and topic). Records are lines of ten tab-separated fields:
//   kind <TAB> number <TAB> top <TAB> stem <TAB> option 1 <TAB> ... <TAB> option 4 <TAB> explanation <TAB> topic
// kind is q or p; a passage has number 0, its text as the stem and the last six fields empty.
// top is the picture row (1x) where the entry starts. A field's line breaks are written \n,
// its tabs \t and its backslashes \\; nothing else is escaped. Lines that start with # are
// comments. Code blocks keep their lines; a figure reads as its @alt text, else as the
// <desc> or <title> of its SVG, else as a plain word for a figure.
namespace booklet {

// What a screen reader reads in the figure's place.
QString figureText(const Figure &figure, const QString &figuresDir);

// The table for the typeset booklet; entries are its passages and questions in reading
// order (BookletTypesetter::entryPlacements()). Empty, with *error set, when the entries
// do not follow the source.
QString bookletTable(const BookletSource &source, const QList<QuestionPlacement> &entries,
                     const QString &figuresDir, QString *error);

} // namespace booklet
