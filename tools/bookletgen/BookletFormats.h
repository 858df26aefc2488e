#pragma once

#include "BookletSource.h"

#include <QString>

#include <span>

// What each subject window's picture must look like, as its viewer shows it.
namespace booklet {

struct BookletFormat {
    const char *window;
    int width;
    int height;
    bool progressive;
    int firstQuestion;
    int lastQuestion;
    Direction direction;
    int visibleWidth; // the viewer cuts columns from here on
    int usableHeight; // the viewer's scroll range ends at this row
};

std::span<const BookletFormat> bookletFormats();
const BookletFormat *findBookletFormat(const QString &window);

// The tea-cup picture that sits beside the booklets.
inline constexpr int teacupWidth = 286;
inline constexpr int teacupHeight = 170;

// Every picture comes at its layout size, 96 dpi, and again at twice that, drawn from the same
// layout, for enlarged windows and screens of two device pixels to the pixel.
inline constexpr int pictureDotsPerInch = 96;
inline constexpr int doubleScale = 2;

// "Form2.jpg" at scale 1, "Form2@2x.jpg" at scale 2.
QString pictureFileName(const QString &name, int scale);

} // namespace booklet
