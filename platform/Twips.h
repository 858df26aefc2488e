#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

// The layout is written in twips for a 96-dpi screen at 15 twips per pixel, 1024 x 742
// pixels in all. On another screen the whole layout is scaled by one factor, chosen once
// at start. This is the only place where twips become pixels.
namespace Twips {

inline constexpr int perPixel = 15;
inline constexpr int layoutWidthPx = 1024;
inline constexpr int layoutHeightPx = 742; // clock strip and subject window

// The largest factor that fits the layout into an available area (logical pixels).
double scaleFor(const QSize &available);
// The factor in use: 1 until the program sets another, before its first window.
double scale();
void setScale(double factor);

inline int px(int twips)
{
    return static_cast<int>(std::lround(static_cast<double>(twips) * scale() / perPixel));
}
inline QPoint point(int left, int top) { return {px(left), px(top)}; }
inline QSize size(int width, int height) { return {px(width), px(height)}; }
// Edges are scaled, not extents, so controls that abut in twips still abut in pixels.
inline QRect rect(int left, int top, int width, int height)
{
    const QPoint topLeft = point(left, top);
    return {topLeft, QPoint(px(left + width) - 1, px(top + height) - 1)};
}

} // namespace Twips
