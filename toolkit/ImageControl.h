#pragma once

#include "toolkit/Control.h"
#include "toolkit/Geometry.h"
#include "toolkit/Picture.h"

namespace veloria {

enum class Stretch { No, Yes };

// A sprite: a picture at a floating-point place in its form's pixels. An unstretched image takes its
// picture's display size whenever it is given one; a stretched image keeps its size and scales the picture.
// Every change that alters what is drawn marks the old and the new rectangle for repainting.
class ImageControl : public Control {
public:
    ImageControl(Form& form, std::string name, const ControlDesign& design, Stretch stretch,
                 PicturePtr picture = nullptr);

    const PicturePtr& Picture() const { return m_picture; }
    bool isStretched() const { return m_stretch == Stretch::Yes; }

    void setLeft(float left);
    void setTop(float top);
    void setWidth(float width);
    void setHeight(float height);
    void setVisible(bool visible);
    void setPicture(PicturePtr picture);

    // True when the image shows something: visible and holding a picture.
    bool isDrawn() const { return m_visible && m_picture != nullptr; }
    // The whole pixels the image covers: where it is drawn, and where it takes pointer moves while visible.
    PixelRect pixelRect() const;

private:
    // The sizing rule: an unstretched image takes its picture's display size.
    void takePictureSize();
    // Runs change with the old and new drawn areas marked for repainting.
    template <typename Change> void update(Change change);

    Stretch m_stretch;
    PicturePtr m_picture;
};

} // namespace veloria
