/*
 * Prints a widget by grabbing its pixels and drawing them on one page, fitted with aspect kept;
 * the second helper opens the default printer at high resolution and passes it to the caller's
 * print function.
 */
#include "platform/Printing.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

bool printWidget(QWidget *w, QPrinter &printer)
{
    if (!w)
        return false;
    const QPixmap image = w->grab();
    if (image.isNull())
        return false;

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The viewport is the printable area of the page in device pixels.
    const QRect page = painter.viewport();
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    // Centred across the page and flush with its top: a fitted image 600 wide on an 800-wide page
    // starts 100 pixels in.
    const QRect target(QPoint(page.left() + (page.width() - size.width()) / 2, page.top()), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, image);
    return painter.end();
}

bool printOnDefaultPrinter(const std::function<bool(QPrinter &)> &print)
{
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull())
        return false;
    QPrinter printer(target, QPrinter::HighResolution);
    return print(printer);
}
