#pragma once

#include "platform/Controls.h"

#include <QColor>

// What the report's windows and its print share: the blue of the card's buttons, the grey
// of its labels, and the blue of a bar or line of figures, on screen and on paper.
namespace ReportLook {

inline const QColor buttonBlue{192, 192, 255};
inline const QColor labelGrey{64, 64, 64};
inline const QColor barBlue{0x3a, 0x6e, 0xa5};

inline Controls::Look button() { return Controls::buttonLook(buttonBlue); }

} // namespace ReportLook
