#include "platform/AppIcon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// A small answer sheet: a white page with three rows of boxes, one of them ticked.
// Designed on a 32-unit grid and scaled to the size asked for.
void AppIcon::paint(QPainter &p, double size)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);

    p.setPen(QPen(QColor(64, 64, 64), 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(4.5, 2.5, 23, 27), 2, 2);

    p.setBrush(QColor(192, 192, 255));
    for (int row = 0; row < 3; ++row) {
        const double top = 7 + row * 7.5;
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(8 + col * 6.5, top, 4.5, 4.5));
    }
    p.setPen(QPen(QColor(0, 0, 160), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(14.5, 17.5), QPointF(16.5, 20), QPointF(21, 14)}));
    p.restore();
}

namespace {

// Drawn at the size asked for, in device pixels. Window managers take the window icon at
// the sizes the icon lists, which Qt multiplies by the screen's pixel ratio: the list is
// given in device-independent pixels so that every size of sizesInPixels() is sent, once.
class DrawnIconEngine : public QIconEngine
{
public:
    QIconEngine *clone() const override { return new DrawnIconEngine; }
    QString key() const override { return QStringLiteral("AppIcon"); }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->translate(rect.topLeft());
        AppIcon::paint(*painter, std::min(rect.width(), rect.height()));
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode, QIcon::State, qreal) override
    {
        // A size that came back from availableSizes() times the ratio, give or take the
        // rounding, is drawn at the listed size it stands for.
        const int side = nearestListed(std::min(size.width(), size.height()));
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        AppIcon::paint(p, side);
        return pixmap;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
        QList<QSize> sizes;
        for (int side : AppIcon::sizesInPixels()) {
            const int logical = std::max(1, static_cast<int>(std::lround(side / ratio)));
            sizes.append(QSize(logical, logical));
        }
        return sizes;
    }

private:
    static int nearestListed(int side)
    {
        const QList<int> listed = AppIcon::sizesInPixels();
        const int best = *std::min_element(listed.cbegin(), listed.cend(), [side](int a, int b) {
            return std::abs(a - side) < std::abs(b - side);
        });
        return std::abs(best - side) <= std::max(1, best / 16) ? best : side;
    }
};

} // namespace

QList<int> AppIcon::sizesInPixels() { return {16, 24, 32, 48, 64, 128, 256}; }

QIcon AppIcon::icon() { return QIcon(new DrawnIconEngine); }
