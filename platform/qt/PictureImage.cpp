/*
 * Wraps a picture's pixel memory in a QImage that only borrows it, so the pixels must outlive the
 * image.
 */
#include "platform/qt/PictureImage.h"

namespace veloria {

QImage toQImage(const Picture& picture) {
    const auto* bits = reinterpret_cast<const uchar*>(picture.pixels().data());
    const QImage::Format format =
        picture.isIcon() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return QImage(bits, picture.width(), picture.height(), picture.width() * 4, format);
}

} // namespace veloria
