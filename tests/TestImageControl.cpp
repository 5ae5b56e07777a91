/*
 * Checks how an image control takes its size from a picture and which areas of the window are
 * repainted when it changes. Each test gets a form shown on a test platform whose window records
 * invalidated rectangles. The repaint test makes one change after another to a single sprite, so
 * its steps depend on their order.
 */
#include "tests/support/TestPlatform.h"
#include "tests/support/TickForm.h"
#include "toolkit/FormSlot.h"

#include <gtest/gtest.h>

namespace veloria::test {
namespace {

PicturePtr solid(PictureKind kind, int width, int height) {
    return Picture::make(kind, width, height, 8,
                         std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), 0xFF102030));
}

class ImageControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        form->showModeless();
        window = platform.window("TickForm");
        // Whatever the first showing invalidates is handled and then cleared here, otherwise the
        // first call of repainted() would report it.
        app.DoEvents();
        window->clearInvalidated();
    }
    std::vector<PixelRect> repainted() {
        // Events run first, so that work a change left pending is done before the record is read.
        // Clearing it afterwards makes each call report only what happened since the one before.
        app.DoEvents();
        auto areas = window->invalidated();
        window->clearInvalidated();
        return areas;
    }

    // The order matters: the application uses the platform and the form uses the application, so
    // each is built after what it needs and destroyed before it.
    TestPlatform platform{std::filesystem::temp_directory_path()};
    Application app{platform};
    FormSlot<TickForm> form{app, [this] { return std::make_unique<TickForm>(app); }};
    TestWindow* window = nullptr;
};

TEST_F(ImageControlTest, UnstretchedImagesTakeThePicturesSizeWithIconsCountingAs32) {
    struct Case {
        PictureKind kind;
        int width, height;
        float shownWidth, shownHeight;
    };
    const Case cases[] = {{PictureKind::Icon, 48, 48, 32, 32},
                          {PictureKind::Icon, 32, 32, 32, 32},
                          {PictureKind::Bitmap, 250, 100, 250, 100},
                          {PictureKind::Bitmap, 1024, 150, 1024, 150}};
    for (const Case& c : cases) {
        // The control starts at 250 by 70, so in each row at least the height has to change.
        ImageControl image(form.get(), "Image", {0, 0, 250, 70, true}, Stretch::No);
        image.setPicture(solid(c.kind, c.width, c.height));
        EXPECT_EQ(image.Width(), c.shownWidth);
        EXPECT_EQ(image.Height(), c.shownHeight);
    }
}

TEST_F(ImageControlTest, AStretchedImageKeepsItsOwnSizeAndAnImageWithoutPictureKeepsItsSize) {
    form->Sprite.setPicture(solid(PictureKind::Icon, 48, 48));
    EXPECT_EQ(form->Sprite.Width(), 50);
    EXPECT_EQ(form->Sprite.Height(), 40);
    ImageControl empty(form.get(), "Empty", {0, 0, 250, 70, true}, Stretch::No);
    EXPECT_EQ(empty.Width(), 250);
    EXPECT_FALSE(empty.isDrawn());
}

TEST_F(ImageControlTest, OnlyChangesThatAlterTheScreenAreRepainted) {
    ImageControl& sprite = form->Sprite;
    sprite.setLeft(120); // no picture: nothing on screen changes
    EXPECT_TRUE(repainted().empty());

    sprite.setPicture(solid(PictureKind::Icon, 32, 32));
    EXPECT_EQ(repainted(), (std::vector<PixelRect>{{120, 100, 50, 40}}));

    sprite.setLeft(121);
    // A move repaints the old place, to erase the sprite there, and then the new one, here one
    // pixel to the right.
    EXPECT_EQ(repainted(), (std::vector<PixelRect>{{120, 100, 50, 40}, {121, 100, 50, 40}}));

    sprite.setLeft(121.2f); // still drawn on the same pixels
    sprite.setPicture(sprite.Picture());
    EXPECT_TRUE(repainted().empty());

    sprite.setVisible(false);
    // The area comes from the last drawn position, which must be cleared although the sprite
    // itself is no longer drawn.
    EXPECT_EQ(repainted(), (std::vector<PixelRect>{{121, 100, 50, 40}}));
    sprite.setTop(300); // hidden: nothing to repaint
    EXPECT_TRUE(repainted().empty());
}

} // namespace
} // namespace veloria::test
