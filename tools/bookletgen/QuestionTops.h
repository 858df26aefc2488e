#pragma once

#include "BookletFormats.h"
#include "BookletTypesetter.h"

#include <QStringList>

namespace booklet {

// What makes the tops of the booklet's table disagree with the picture: a question missing
// or out of order against the window's numbers, a top outside the picture's usable rows,
// tops that do not increase from one entry to the next. Entries are the passages (number 0)
// and questions in reading order. Empty when the tops are sound.
QStringList checkQuestionTops(const QList<QuestionPlacement> &entries, const BookletFormat &format,
                              int pictureHeight);

} // namespace booklet
