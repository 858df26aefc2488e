/*
 * Converts an image to RGB32, stamps its resolution and writes it as a JPEG through a QSaveFile,
 * so the file at the path only changes once a whole picture has been written.
 */
#include "JpegWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace booklet {

namespace {

constexpr int jpegQuality = 90;

} // namespace

bool writeJpeg(const QImage &image, const QString &path, bool progressive, int dotsPerInch, QString *error)
{
    // RGB32 makes Qt write YCbCr even when the picture holds only greys.
    QImage colour = image.convertToFormat(QImage::Format_RGB32);
    // One inch is 0.0254 m, so 300 dpi gives 300 / 0.0254 = 11811.02, rounded to 11811.
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    colour.setDotsPerMeterX(dotsPerMeter);
    colour.setDotsPerMeterY(dotsPerMeter);

    // Missing parent folders are made first; if that fails, the open below reports it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(jpegQuality);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(colour)) {
        *error = QStringLiteral("%1: %2").arg(path, writer.errorString());
        // Drops the temporary file, so the file already at the path is left as it was.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace booklet
