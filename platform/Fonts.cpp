#include "platform/Fonts.h"

#include "platform/Twips.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace {

QString &loadedFamily()
{
    static QString family;
    return family;
}

std::jthread &worker()
{
    static std::jthread thread;
    return thread;
}

std::atomic<bool> preparing = false;

} // namespace

void Fonts::prepareInBackground()
{
    if (worker().joinable())
        return;
    // The list is what Qt's database asks for first.
    preparing = true;
    worker() = std::jthread([] {
        struct Done
        {
            ~Done() { preparing = false; }
        } done;
        if (!FcInit())
            return;
        FcPattern *pattern = FcPatternCreate();
        FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, FC_WEIGHT,
                                                FC_SLANT, FC_SPACING, FC_LANG, FC_CHARSET, nullptr);
        if (pattern && objects)
            FcFontSetDestroy(FcFontList(nullptr, pattern, objects));
        if (objects)
            FcObjectSetDestroy(objects);
        if (pattern)
            FcPatternDestroy(pattern);
    });
}

bool Fonts::isPreparing() { return preparing; }

void Fonts::load()
{
    if (worker().joinable())
        worker().join();
    if (!loadedFamily().isEmpty())
        return;
    for (const char *file : {":/fonts/Vazirmatn-Regular.ttf", ":/fonts/Vazirmatn-Bold.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            loadedFamily() = families.first();
    }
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
