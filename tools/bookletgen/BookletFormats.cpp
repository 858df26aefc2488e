#include "BookletFormats.h"

#include <array>

namespace booklet {

namespace {

constexpr auto rtl = Direction::RightToLeft;
constexpr auto ltr = Direction::LeftToRight;

constexpr std::array<BookletFormat, 10> formats{{
    {"maaref", 580, 1534, true, 1, 30, rtl, 577, 1534},
    {"Form2", 618, 2125, false, 31, 60, rtl, 609, 2125},
    {"zaban", 618, 1613, false, 61, 90, ltr, 617, 1613},
    {"riazi", 611, 904, false, 91, 105, rtl, 609, 904},
    {"zabant", 560, 654, false, 106, 115, ltr, 560, 654},
    {"madar", 623, 2319, false, 116, 130, rtl, 617, 2319},
    {"program", 555, 1587, false, 131, 145, rtl, 553, 1587},
    {"sys", 568, 793, false, 146, 160, rtl, 568, 792},
    {"zakhire", 564, 782, false, 161, 175, rtl, 561, 778},
    {"sakhteman", 572, 791, false, 176, 190, rtl, 561, 791},
}};

} // namespace

std::span<const BookletFormat> bookletFormats()
{
    return formats;
}

const BookletFormat *findBookletFormat(const QString &window)
{
    for (const BookletFormat &format : formats) {
        if (window == QLatin1String(format.window))
            return &format;
    }
    return nullptr;
}

QString pictureFileName(const QString &name, int scale)
{
    return scale == 1 ? name + QStringLiteral(".jpg") : QStringLiteral("%1@%2x.jpg").arg(name).arg(scale);
}

} // namespace booklet
