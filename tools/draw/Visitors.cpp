#include "tools/draw/Artwork.h"

namespace art {
QImage seahorse() { QImage i(48, 48, QImage::Format_ARGB32); i.fill(0); return i; }
QImage porcupinefish() { return seahorse(); }
QImage flatfish(int) { return seahorse(); }
} // namespace art
