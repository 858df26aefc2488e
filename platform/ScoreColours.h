#pragma once

#include <QColor>

// The colours of a question's score in the review, on screen and in print: the key and a
// right answer green, a wrong mark red, a blank grey.
namespace ScoreColours {

inline const QColor keyGreen{0, 128, 0};
inline const QColor wrongRed{204, 0, 0};
inline const QColor blankGrey{64, 64, 64};

inline QColor of(int score) { return score > 0 ? keyGreen : score < 0 ? wrongRed : blankGrey; }

} // namespace ScoreColours
