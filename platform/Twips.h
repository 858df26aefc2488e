#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

// The layout is written in twips for a 96-dpi screen at 15 twips per pixel.
// This is the only place where twips become pixels.
namespace Twips {

inline constexpr int perPixel = 15;

inline int px(int twips)
{
    return static_cast<int>(std::lround(static_cast<double>(twips) / perPixel));
}
inline QPoint point(int left, int top) { return {px(left), px(top)}; }
inline QSize size(int width, int height) { return {px(width), px(height)}; }
inline QRect rect(int left, int top, int width, int height)
{
    return {point(left, top), size(width, height)};
}

} // namespace Twips
