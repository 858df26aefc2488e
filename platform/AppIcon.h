#pragma once

#include <QIcon>

class QPainter;

// The program's window icon, shared by the start window and the report card.
// Drawn in code so the program carries no picture files of its own for it; the
// installed icons (hicolor PNGs and the scalable SVG) come from the same drawing.
namespace AppIcon {

QIcon icon();
// The sizes, in device pixels, the icon is handed to the window manager at, whatever the
// screen's pixel ratio: 16 to 256, each once.
QList<int> sizesInPixels();

// Paints the icon into the square (0, 0, size, size) of any painter: a pixmap,
// an image or an SVG generator. The painter's state is left as it was found.
void paint(QPainter &painter, double size);

} // namespace AppIcon
