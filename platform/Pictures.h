#pragma once

#include <QPixmap>
#include <QString>

// The built-in pictures at the layout scale. Each has an exact-size variant and one at twice
// the pixel size (same page), named with "@2x" before the extension.
namespace Pictures {

// Whether drawing at this scale on a screen of this pixel ratio wants the double-size variant.
bool wantsDoubleSize(double scale, qreal devicePixelRatio);
QString doubleSizePath(const QString &path);
// At scale 1 on an ordinary screen, the exact-size picture itself; otherwise the variant that
// suits, smoothly scaled to the picture's size times the scale, sharp on the screen's pixels.
QPixmap atLayoutScale(const QString &path);

} // namespace Pictures
