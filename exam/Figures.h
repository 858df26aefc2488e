#pragma once

#include <QString>

// How the program writes a figure, on screen and on paper.

// The figure with the user's decimal separator in place of the point.
QString withLocaleDecimalPoint(QString figure);
