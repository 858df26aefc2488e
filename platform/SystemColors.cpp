/*
 * Maps the fixed system colour indices to classic palette RGB values. Any index not listed falls
 * back to black, the same as windowFrame.
 */
#include "platform/SystemColors.h"

QColor SystemColors::color(int index)
{
    switch (index) {
    case windowFrame: return {0, 0, 0};
    case buttonShadow: return {128, 128, 128};
    case grayText: return {128, 128, 128};
    case inactiveCaptionText: return {212, 208, 200};
    case buttonHighlight: return {255, 255, 255};
    case darkShadow3d: return {64, 64, 64};
    case infoBackground: return {255, 255, 225};
    default: return {0, 0, 0};
    }
}
