#pragma once

#include "BookletFormats.h"
#include "BookletTypesetter.h"

#include <QByteArray>
#include <QStringList>

namespace booklet {

// The table written beside each booklet picture (<window>.tops): one line per question,
// its number and the row of the picture where the question starts, at the top of the
// line that holds its number. The viewer scrolls a question to its top with it.
QByteArray questionTopsTable(const QList<QuestionPlacement> &placements);

// What makes the table disagree with the picture: a question missing or out of order
// against the window's numbers, a top outside the picture's usable rows, tops that do
// not increase. Empty when the table is sound.
QStringList checkQuestionTops(const QList<QuestionPlacement> &placements, const BookletFormat &format,
                              int pictureHeight);

} // namespace booklet
