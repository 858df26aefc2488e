#pragma once

#include <QFont>
#include <QString>

// Every window's text uses the bundled font, sized in points for a 96-dpi screen
// (p points = p * 96 / 72 pixels, times the layout scale) so the layout does not follow
// the screen's dpi.
namespace Fonts {

// Registers the bundled font family once; safe to call again.
void load();
QString family();
int pixelsForPoints(double points);
QFont exam(double points, bool bold = false);
// For paper: sized in points, so a printer draws it at its own resolution.
QFont printed(double points, bool bold = false);

} // namespace Fonts
