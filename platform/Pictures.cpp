#include "platform/Pictures.h"

#include "platform/Twips.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <cmath>

namespace {

qreal screenPixelRatio()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

} // namespace

bool Pictures::wantsDoubleSize(double scale, qreal devicePixelRatio)
{
    return scale * devicePixelRatio > 1.0 + 1e-9;
}

QString Pictures::doubleSizePath(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? path + QLatin1String("@2x") : path.left(dot) + QLatin1String("@2x") + path.mid(dot);
}

QPixmap Pictures::atLayoutScale(const QString &path)
{
    const double scale = Twips::scale();
    const qreal ratio = screenPixelRatio();
    if (!wantsDoubleSize(scale, ratio) && std::abs(scale * ratio - 1.0) < 1e-9)
        return QPixmap(path);

    QImage image;
    if (wantsDoubleSize(scale, ratio))
        image.load(doubleSizePath(path));
    const bool doubled = !image.isNull();
    if (!doubled)
        image.load(path);
    if (image.isNull())
        return {};
    const QSize natural = doubled ? image.size() / 2 : image.size();
    const QSize target(static_cast<int>(std::lround(natural.width() * scale * ratio)),
                       static_cast<int>(std::lround(natural.height() * scale * ratio)));
    if (image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(std::move(image));
}
