#pragma once

#include <QFont>
#include <QString>


// Every window's text uses the carried fonts (Vazirmatn, with DejaVu Sans for the symbols it
// lacks), never one the machine happens to have, sized in points for a 96-dpi screen
// (p points = p * 96 / 72 pixels, times the layout scale) so the layout does not follow
// the screen's dpi.
namespace Fonts {

// Hides the machine's fonts from the program. Call before the application object.
void useOnlyCarriedFonts();
// Registers the carried fonts once; safe to call again. Where the application was made
// without useOnlyCarriedFonts (the tests), the machine's fonts are dropped here.
void load();
QString family();
int pixelsForPoints(double points);
QFont exam(double points, bool bold = false);
// For paper: sized in points, so a printer draws it at its own resolution.
QFont printed(double points, bool bold = false);

} // namespace Fonts
