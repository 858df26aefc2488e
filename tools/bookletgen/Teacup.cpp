#include "Teacup.h"

#include "BookletFormats.h"

#include <QPainter>

namespace booklet {

QImage paintTeacup()
{
    QImage image(teacupWidth, teacupHeight, QImage::Format_RGB32);
    image.fill(QColor(0xf3, 0xee, 0xe6));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(60, 100, 166, 40));
    return image;
}

} // namespace booklet
