#pragma once

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>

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
// Whether atLayoutScale would hand this picture out without waiting: it is preloaded and
// decoded, or it was never preloaded.
bool isReady(const QString &path);
// Calls `then` on the user-interface thread, through the event loop, once isReady(path);
// never if `context` is gone by then.
void whenReady(const QString &path, QObject *context, std::function<void()> then);
// Blocks until every preload has been decoded and its waiters are queued.
void waitForPreloads();

// The picture as atLayoutScale draws it, as an image; safe on any thread. A picture whose
// pixels are all grey is held at one byte a pixel: the same pixels on screen, a quarter of
// the memory.
QImage decode(const QString &path, double scale, qreal devicePixelRatio);

} // namespace Pictures
