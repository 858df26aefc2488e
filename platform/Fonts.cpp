#include "platform/Fonts.h"

#include "platform/PrivateFontconfig.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QResource>
#include <QStringList>

#include <cmath>

namespace {

QString &loadedFamily()
{
    static QString family;
    return family;
}

bool hiddenBeforeApplication = false;

// A carried font's bytes where the program already holds them: read by file name, Qt would
// copy every font whole onto the heap, touching all its pages, where the text draws from a
// few of its tables.
QByteArray fontData(const QString &file)
{
    const QResource resource(file);
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
    return resource.uncompressedData();
}

// The text font first: it names the family every window asks for.
void addCarriedFonts()
{
    for (const char *file : {":/fonts/Vazirmatn-Regular.ttf", ":/fonts/Vazirmatn-Bold.ttf", ":/fonts/DejaVuSans.ttf",
                             ":/fonts/DejaVuSans-Bold.ttf"}) {
        const int id = QFontDatabase::addApplicationFontFromData(fontData(QString::fromLatin1(file)));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (loadedFamily().isEmpty() && !families.isEmpty())
            loadedFamily() = families.first();
    }
}

} // namespace

void Fonts::useOnlyCarriedFonts()
{
    if (!QCoreApplication::instance())
        hiddenBeforeApplication = installPrivateFontconfig();
}

void Fonts::load()
{
    if (!loadedFamily().isEmpty())
        return;
    if (!hiddenBeforeApplication && installPrivateFontconfig()) {
        // Qt may have read the machine's fonts already. Removing application fonts is its one
        // public way to read them again, now from the program's own configuration.
        addCarriedFonts();
        QFontDatabase::removeAllApplicationFonts();
        loadedFamily().clear();
        hiddenBeforeApplication = true;
    }
    addCarriedFonts();
}

QString Fonts::family()
{
    load();
    return loadedFamily();
}

int Fonts::pixelsForPoints(double points)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0 * Twips::scale()));
}

QFont Fonts::exam(double points, bool bold)
{
    QFont font(family());
    font.setPixelSize(pixelsForPoints(points));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont Fonts::printed(double points, bool bold)
{
    QFont font(family());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
