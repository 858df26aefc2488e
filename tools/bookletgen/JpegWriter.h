#pragma once

#include <QImage>
#include <QString>

namespace booklet {

// Writes a 3-component, 2x2-subsampled, 96 dpi JPEG atomically; false with a message on failure.
bool writeJpeg(const QImage &image, const QString &path, bool progressive, QString *error);

} // namespace booklet
