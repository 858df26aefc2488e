#pragma once

#include <QString>

// How the program writes a figure, on screen and on paper.

// A figure with its sign, the one form for every signed figure: a true minus sign (U+2212),
// or where asked a plus, straight before the digits and no direction mark around them. The
// text around it then places the sign where its reader meets it first: at the digits' right
// inside a Persian line, at their left where a figure is set left to right on its own (the
// review's score column).
QString signedFigure(const QString &digits, bool negative, bool plus = false);
// A whole number so; the plus only when asked and above zero.
QString signedFigure(qint64 value, bool plus = false);

// The figure with the user's decimal separator in place of the point.
QString withLocaleDecimalPoint(QString figure);
