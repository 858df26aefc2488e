#pragma once

#include <QFont>
#include <QString>


// Every window's text uses the bundled font, sized in points for a 96-dpi screen
// (p points = p * 96 / 72 pixels, times the layout scale) so the layout does not follow
// the screen's dpi.
namespace Fonts {

// Reads the system's font configuration on a worker while the application connects to the
// display, so Qt's font database finds it ready. Call before the application object.
void prepareInBackground();
// Whether that worker is still reading.
bool isPreparing();
// Registers the bundled font family once; safe to call again. It waits for the worker
// first: fontconfig's sets are never read and written from two threads at once.
void load();
QString family();
int pixelsForPoints(double points);
QFont exam(double points, bool bold = false);
// For paper: sized in points, so a printer draws it at its own resolution.
QFont printed(double points, bool bold = false);

} // namespace Fonts
