/*
 * Builds, on first call, a table of booklet picture formats with one entry per exam catalogue
 * subject, finds an entry by its window name, and names picture files by scale. The table is a
 * function-local static vector, so the span that bookletFormats returns and the pointers that
 * findBookletFormat hands out stay valid for the rest of the program.
 */
#include "BookletFormats.h"

#include "exam/ExamCatalogue.h"

#include <vector>

namespace booklet {

// One booklet per subject of the catalogue, in its order, which is the order they are made in.
std::span<const BookletFormat> bookletFormats()
{
    static const std::vector<BookletFormat> formats = [] {
        std::vector<BookletFormat> all;
        for (const Subject &s : ExamCatalogue::instance().subjects()) {
            const BookletPicture &p = s.picture;
            all.push_back({Windows::name(s.window), p.width, p.height, p.progressive, s.firstQuestion,
                           s.lastQuestion(), s.english ? Direction::LeftToRight : Direction::RightToLeft,
                           p.visibleWidth, p.usableHeight});
        }
        return all;
    }();
    return formats;
}

const BookletFormat *findBookletFormat(const QString &window)
{
    // This is a linear scan that returns the first entry whose window name matches exactly, or
    // nullptr when no subject has that name.
    for (const BookletFormat &format : bookletFormats()) {
        if (window == QLatin1String(format.window))
            return &format;
    }
    return nullptr;
}

QString pictureFileName(const QString &name, int scale)
{
    // A scale of 1 gets no suffix; any other scale adds "@<scale>x" before ".jpg".
    return scale == 1 ? name + QStringLiteral(".jpg") : QStringLiteral("%1@%2x.jpg").arg(name).arg(scale);
}

} // namespace booklet
