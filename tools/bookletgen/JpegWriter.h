#pragma once

#include <QImage>
#include <QString>

namespace booklet {

// Writes a 3-component, 2x2-subsampled JPEG atomically; false with a message on failure.
bool writeJpeg(const QImage &image, const QString &path, bool progressive, int dotsPerInch, QString *error);

} // namespace booklet
