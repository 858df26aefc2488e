#pragma once

#include <QImage>

namespace booklet {

// A small photo-like illustration of a cup of tea on a saucer, at scale times its size.
QImage paintTeacup(int scale = 1);

} // namespace booklet
