/*
 * Places a sprite on whole pixels and asks its form to repaint only when its look changes. Each
 * setter passes its assignment to update(), which compares the drawn state before and after. The
 * old and new rectangles then go to the form's invalidate().
 */
#include "toolkit/ImageControl.h"

#include "toolkit/Form.h"

#include <cmath>

namespace veloria {

namespace {

// Positions are kept as floats; the screen has whole pixels, so a place is drawn at its nearest pixel.
int toPixel(float value) {
    // Halves round up on both sides of zero: -0.5 gives 0 and 0.5 gives 1.
    return static_cast<int>(std::floor(value + 0.5f));
}

} // namespace

ImageControl::ImageControl(Form& form, std::string name, const ControlDesign& design, Stretch stretch,
                           PicturePtr picture)
    : Control(form, Kind::Image, std::move(name), design), m_stretch(stretch), m_picture(std::move(picture)) {
    form.addImage(*this);
    takePictureSize();
}

void ImageControl::takePictureSize() {
    // Without a picture the last size stays.
    if (m_picture && !isStretched()) {
        m_width = static_cast<float>(m_picture->displayWidth());
        m_height = static_cast<float>(m_picture->displayHeight());
    }
}

PixelRect ImageControl::pixelRect() const {
    const int left = toPixel(m_left);
    const int top = toPixel(m_top);
    // Both edges are rounded, not the width, so images sharing an edge meet exactly: left 0.4 and
    // width 10.2 cover pixels 0 to 10, 11 columns.
    return {left, top, toPixel(m_left + m_width) - left, toPixel(m_top + m_height) - top};
}

template <typename Change> void ImageControl::update(Change change) {
    const bool wasDrawn = isDrawn();
    const PixelRect before = pixelRect();
    // Holding the old picture keeps its address from being reused, which the pointer comparison
    // relies on.
    const PicturePtr pictureBefore = m_picture;
    change();
    const bool looksSame = wasDrawn == isDrawn() && before == pixelRect() && pictureBefore == m_picture;
    if (looksSame || (!wasDrawn && !isDrawn()))
        return;
    if (wasDrawn)
        form().invalidate(before);
    if (isDrawn())
        form().invalidate(pixelRect());
}

void ImageControl::setLeft(float left) {
    update([&] { m_left = left; });
}

void ImageControl::setTop(float top) {
    update([&] { m_top = top; });
}

void ImageControl::setWidth(float width) {
    update([&] { m_width = width; });
}

void ImageControl::setHeight(float height) {
    update([&] { m_height = height; });
}

void ImageControl::setVisible(bool visible) {
    update([&] { m_visible = visible; });
}

void ImageControl::setPicture(PicturePtr picture) {
    update([&] {
        m_picture = std::move(picture);
        takePictureSize();
    });
}

} // namespace veloria
