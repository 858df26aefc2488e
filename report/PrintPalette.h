#pragma once

#include <QColor>

// The colours of the printed pages: the review and its analysis share one look on paper.
namespace PrintPalette {

inline const QColor ink{0x1c, 0x1f, 0x24};
inline const QColor accent{0x1f, 0x4e, 0x79};
inline const QColor muted{0x5c, 0x66, 0x73};
inline const QColor band{0xec, 0xf1, 0xf7};
inline const QColor hairline{0xc3, 0xcd, 0xd9};

} // namespace PrintPalette
