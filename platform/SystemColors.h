#pragma once

#include <QColor>

// The layout names some colours by system colour index. We fix them to the classic
// desktop palette so every machine shows the same colours.
namespace SystemColors {

inline constexpr int windowFrame = 6;
inline constexpr int buttonShadow = 16;
inline constexpr int grayText = 17;
inline constexpr int inactiveCaptionText = 19;
inline constexpr int buttonHighlight = 20;
inline constexpr int darkShadow3d = 21;
inline constexpr int infoBackground = 24;

QColor color(int index);

} // namespace SystemColors
