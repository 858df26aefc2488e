#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The built-in pictures at the layout scale. Each has an exact-size variant and one at twice
// the pixel size (same page), named with "@2x" before the extension.
namespace Pictures {

// Whether drawing at this scale on a screen of this pixel ratio wants the double-size variant.
bool wantsDoubleSize(double scale, qreal devicePixelRatio);
QString doubleSizePath(const QString &path);
// At scale 1 on an ordinary screen, the exact-size picture itself; otherwise the variant that
// suits, smoothly scaled to the picture's size times the scale, sharp on the screen's pixels.
// A picture that preload() has decoded is handed out from there, once.
QPixmap atLayoutScale(const QString &path);

// Starts decoding these pictures, in order, on a worker thread, for atLayoutScale to take
// later at no cost to the user-interface thread. Call it on that thread.
void preload(const QStringList &paths);
// How many preloaded pictures wait to be taken.
int preloadedCount();

// The picture as atLayoutScale draws it, as an image; safe on any thread. A picture whose
// pixels are all grey is held at one byte a pixel: the same pixels on screen, a quarter of
// the memory.
QImage decode(const QString &path, double scale, qreal devicePixelRatio);

} // namespace Pictures
