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

} // namespace booklet
