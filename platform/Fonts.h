#pragma once

#include <QFont>
#include <QString>

#include <thread>

// Every window's text uses the bundled font, sized in points for a 96-dpi screen
// (p points = p * 96 / 72 pixels, times the layout scale) so the layout does not follow
// the screen's dpi.
namespace Fonts {

// Reads the system's font configuration on a worker while the application connects to the
// display, so Qt's font database finds it ready. Call before the application object; the
// returned thread joins when it goes.
[[nodiscard]] std::jthread prepareInBackground();
// Registers the bundled font family once; safe to call again.
void load();
QString family();
int pixelsForPoints(double points);
QFont exam(double points, bool bold = false);
// For paper: sized in points, so a printer draws it at its own resolution.
QFont printed(double points, bool bold = false);

} // namespace Fonts
