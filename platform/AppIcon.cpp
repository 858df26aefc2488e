#include "platform/AppIcon.h"

#include <QPainter>
#include <QPixmap>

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

QIcon AppIcon::icon()
{
    // Built on each call: a static QIcon would outlive the application's pixmap system.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        paint(p, size);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
