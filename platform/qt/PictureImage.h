#pragma once

#include "toolkit/Picture.h"

#include <QImage>

namespace veloria {

// A view of the picture's pixels as a QImage, without copying: transparent pixels are 0x00000000 and
// opaque ones have alpha 255, so the pixels are already premultiplied.
QImage toQImage(const Picture& picture);

} // namespace veloria
