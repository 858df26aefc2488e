/*
 * Holds the process-wide layout factor and computes the largest factor that fits the layout into
 * an area.
 */
#include "platform/Twips.h"

#include <algorithm>

namespace {

double &factor()
{
    static double value = 1.0;
    return value;
}

} // namespace

double Twips::scaleFor(const QSize &available)
{
    // An area with a zero or negative side gives 1, not a zero scale.
    if (available.isEmpty())
        return 1.0;
    return std::min(static_cast<double>(available.width()) / layoutWidthPx,
                    static_cast<double>(available.height()) / layoutHeightPx);
}

double Twips::scale() { return factor(); }

// Zero, negative and NaN factors all fall back to 1.
void Twips::setScale(double value) { factor() = value > 0 ? value : 1.0; }
