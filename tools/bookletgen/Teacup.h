#pragma once

#include <QImage>

namespace booklet {

// A small photo-like illustration of a cup of tea on a saucer.
QImage paintTeacup();

} // namespace booklet
