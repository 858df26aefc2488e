// exam-icons OUT_DIR SIZE...: writes the installed icons, drawn by the same code as the window
// icon: OUT_DIR/<n>x<n>.png for each size given and OUT_DIR/scalable.svg.
#include "platform/AppIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QTextStream>

namespace {

bool writePng(const QString &path, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    AppIcon::paint(p, size);
    p.end();
    return image.save(path, "PNG");
}

bool writeSvg(const QString &path)
{
    // One unit of the drawing grid to the SVG user unit: the file scales as it is.
    constexpr int grid = 32;
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(grid, grid));
    svg.setViewBox(QRect(0, 0, grid, grid));
    svg.setTitle(QStringLiteral("Mock exam"));
    QPainter p;
    if (!p.begin(&svg))
        return false;
    AppIcon::paint(p, grid);
    return p.end();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    QList<int> sizes;
    for (const QString &arg : args.mid(2)) {
        bool ok = false;
        const int size = arg.toInt(&ok);
        if (!ok || size < 1)
            break;
        sizes.append(size);
    }
    if (sizes.isEmpty() || sizes.size() != args.size() - 2) {
        err << "usage: exam-icons OUT_DIR SIZE...\n";
        return 2;
    }
    const QDir out(args.at(1));
    if (!out.mkpath(".")) {
        err << "cannot create " << out.path() << "\n";
        return 1;
    }
    for (int size : sizes) {
        const QString path = out.filePath(QStringLiteral("%1x%1.png").arg(size));
        if (!writePng(path, size)) {
            err << "cannot write " << path << "\n";
            return 1;
        }
    }
    const QString svgPath = out.filePath(QStringLiteral("scalable.svg"));
    if (!writeSvg(svgPath)) {
        err << "cannot write " << svgPath << "\n";
        return 1;
    }
    return 0;
}
