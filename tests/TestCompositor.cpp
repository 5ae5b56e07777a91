// Rendering a form's draw list: order, opacity, masks, nearest-neighbour scaling and clipping.
#include "tests/support/TestPlatform.h"
#include "toolkit/Compositor.h"
#include "toolkit/Form.h"
#include "toolkit/ImageControl.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace veloria {
namespace {

// This is both the background colour the tests expect and the opaque alpha byte under every tag.
// The tags in use start at 1, so even a picture's pixel (0, 0) differs from bare background.
constexpr std::uint32_t Black = 0xFF000000;

// Every pixel tells where it came from: 0xFF, then the picture's tag, column and row. An icon is
// transparent where (x + y) is a multiple of 3.
PicturePtr tagged(PictureKind kind, int width, int height, std::uint32_t tag) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool clear = kind == PictureKind::Icon && (x + y) % 3 == 0;
            // A clear pixel is 0 in its alpha too, not just in its colour. Column and row get one
            // byte each, so a picture may be at most 256 pixels wide and high before the fields
            // run into each other.
            pixels.push_back(clear ? 0 : Black | tag << 16 | static_cast<std::uint32_t>(x << 8 | y));
        }
    }
    return Picture::make(kind, width, height, 8, std::move(pixels));
}

// Must pack its arguments exactly as tagged() does: column 2, row 0 of tag 2 gives 0xFF020200. It
// knows nothing of the icon mask, so a caller expecting an icon pixel has to rule out the clear
// ones itself.
std::uint32_t tagOf(int x, int y, std::uint32_t tag) {
    return Black | tag << 16 | static_cast<std::uint32_t>(x << 8 | y);
}

// The source pixel a centre sample of `target` pixels over `source` ones takes, worked out by hand as
// floor((at + 0.5) * source / target).
int centreSample(int at, int source, int target) {
    // With 48 source pixels over 32, positions 0, 1 and 2 take 0.75, 2.25 and 3.75, hence pixels
    // 0, 2 and 3. Multiplying before dividing keeps exact hits exact: position 3 of 42 is 168 / 42
    // = 4, with no rounding that could drop it to 3.
    return static_cast<int>((at + 0.5) * source / target);
}

class CompositorTest : public ::testing::Test {
protected:
    // A composed area in device pixels, row by row without padding. Coordinates count from the
    // area's own corner, not from the form's.
    struct Screen {
        int width;
        int height;
        std::vector<std::uint32_t> pixels;
        std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    };

    // The area is in device pixels, so callers multiply form coordinates by the scale. The canvas
    // starts out as 0x12345678, which is neither black nor a tagged pixel, so a pixel the
    // compositor skips cannot pass for a drawn one.
    Screen render(int scale, PixelRect area) {
        Screen screen{area.width, area.height,
                      std::vector<std::uint32_t>(area.width * area.height, 0x12345678)};
        Compositor(form, scale).compose(area, screen.pixels.data(), area.width);
        return screen;
    }

    // The order of these three matters: the application refers to the platform and the form to the
    // application, so each must be built after, and destroyed before, the one it uses.
    test::TestPlatform platform{std::filesystem::temp_directory_path()};
    Application app{platform};
    Form form{
        app, "Scene",
        FormDesign{.caption = "Scene", .style = WindowStyle::Borderless, .scaleMode = ScaleMode::Pixels}};
};

TEST_F(CompositorTest, EveryPixelOfTheAreaIsBackgroundOrABitmapWhereverTheBitmapsOverlapOrLeaveGaps) {
    // Overlapping bitmaps on rows of their own, a gap between them and one beyond the area's edges: the
    // background is filled only where no bitmap lies, and nowhere is the canvas left as it was.
    ImageControl left{form, "left", {-5, 2, 0, 0, true}, Stretch::No, tagged(PictureKind::Bitmap, 12, 6, 1)};
    ImageControl right{form, "right", {4, 5, 0, 0, true}, Stretch::No, tagged(PictureKind::Bitmap, 10, 8, 2)};
    ImageControl far{form, "far", {20, 0, 0, 0, true}, Stretch::No, tagged(PictureKind::Bitmap, 30, 30, 3)};
    for (const int scale : {1, 2}) {
        // Starts at form pixel (1, 1) rather than at the origin, so mixing up area and form
        // coordinates shows. The form columns 1 to 24 cut the first bitmap on the left and the
        // last on the right.
        const PixelRect area{1 * scale, 1 * scale, 24 * scale, 14 * scale};
        const Screen s = render(scale, area);
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                const int fx = (area.left + x) / scale;
                const int fy = (area.top + y) / scale;
                std::uint32_t expected = Black;
                // The branches run from the front sprite to the back one, as controls created
                // later lie in front. In the overlap at columns 4 to 6, rows 5 to 7, the second
                // bitmap therefore wins over the first.
                if (fx >= 20)
                    expected = tagOf(fx - 20, fy, 3);
                else if (fx >= 4 && fx < 14 && fy >= 5 && fy < 13)
                    expected = tagOf(fx - 4, fy - 5, 2);
                else if (fx < 7 && fy >= 2 && fy < 8)
                    expected = tagOf(fx + 5, fy - 2, 1);
                ASSERT_EQ(s.at(x, y), expected) << "scale " << scale << " at " << fx << ',' << fy;
            }
        }
    }
}

TEST_F(CompositorTest, DrawsBackToFrontWithBitmapsOpaqueAndIconsThroughTheirMask) {
    // An icon behind a bitmap that half covers it, and an icon in front of both.
    ImageControl back{form, "back", {0, 0, 32, 32, true}, Stretch::No, tagged(PictureKind::Icon, 32, 32, 1)};
    PicturePtr bitmap = tagged(PictureKind::Bitmap, 20, 10, 2);
    ImageControl middle{form, "middle", {16, 4, 0, 0, true}, Stretch::No, bitmap};
    ImageControl front{
        form, "front", {20, 6, 32, 32, true}, Stretch::No, tagged(PictureKind::Icon, 32, 32, 3)};
    // This control and the next are created last and cover the whole canvas, so if either were
    // drawn in spite of being invisible or having no picture, the checks below would fail.
    ImageControl hidden{
        form, "hidden", {0, 0, 60, 60, false}, Stretch::Yes, tagged(PictureKind::Bitmap, 4, 4, 4)};
    ImageControl empty{form, "empty", {0, 0, 60, 60, true}, Stretch::Yes};

    const Screen s = render(1, {0, 0, 60, 40});
    EXPECT_EQ(s.at(55, 38), Black) << "bare background";
    EXPECT_EQ(s.at(1, 0), tagOf(1, 0, 1)) << "the back icon inside its mask";
    EXPECT_EQ(s.at(0, 0), Black) << "through the back icon's mask to the background";
    // The icon behind is opaque here, as 17 + 5 is no multiple of 3, so its pixel would show if
    // the bitmap did not cover it.
    EXPECT_EQ(s.at(17, 5), tagOf(1, 1, 2)) << "the bitmap over the icon behind it";
    EXPECT_EQ(s.at(18, 4), tagOf(2, 0, 2));
    EXPECT_EQ(s.at(21, 6), tagOf(1, 0, 3)) << "the front icon over the bitmap";
    EXPECT_EQ(s.at(20, 6), tagOf(4, 2, 2)) << "through the front icon's mask to the bitmap";
}

// The front picture is one black pixel stretched to 4 by 4. Were black treated as transparent, the
// tagged bitmap behind would show through at columns and rows 2 to 5.
TEST_F(CompositorTest, ABitmapHidesWhatLiesBehindItWithItsBlackPixelsToo) {
    ImageControl back{form, "back", {0, 0, 8, 8, true}, Stretch::Yes, tagged(PictureKind::Bitmap, 8, 8, 1)};
    ImageControl front{form,
                       "front",
                       {2, 2, 4, 4, true},
                       Stretch::Yes,
                       Picture::make(PictureKind::Bitmap, 1, 1, 24, {Black})};
    const Screen s = render(1, {0, 0, 8, 8});
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            EXPECT_EQ(s.at(x, y), Black) << x << "," << y;
    EXPECT_EQ(s.at(1, 1), tagOf(1, 1, 1));
}

struct ScaledCase {
    const char* name;
    PictureKind kind;
    int pictureSize;
    Stretch stretch;
    // Left at 0 in the cases without stretching, where the picture kind settles the size: a bitmap
    // keeps its own, while an icon of 48 shows at 32.
    float size; // the sprite's width and height when stretched
    int scale;
    int shownSize; // device pixels the picture spans
};

void PrintTo(const ScaledCase& c, std::ostream* out) {
    *out << c.name;
}
std::string nameOf(const ::testing::TestParamInfo<ScaledCase>& c) {
    return c.param.name;
}

class ScaledTest : public CompositorTest, public ::testing::WithParamInterface<ScaledCase> {};

// Compares each device pixel with an independently computed sample. The canvas reaches two pixels
// past the sprite, which leaves room to check that nothing spills over.
TEST_P(ScaledTest, SpreadsThePictureOverItsRectangleByNearestNeighbour) {
    const ScaledCase& c = GetParam();
    PicturePtr picture = tagged(c.kind, c.pictureSize, c.pictureSize, 5);
    ImageControl image{form, "image", {3, 2, c.size, c.size, true}, c.stretch, picture};
    const int origin = 3 * c.scale;
    const int top = 2 * c.scale;
    const Screen s = render(c.scale, {0, 0, origin + c.shownSize + 2, top + c.shownSize + 2});
    for (int y = 0; y < c.shownSize; ++y) {
        for (int x = 0; x < c.shownSize; ++x) {
            // Samples straight from the picture to device pixels, not through an image at form
            // size. For 48 pixels over 42 at scale 3, device pixel 9 takes 9.5 * 48 / 126 = 3.6,
            // so column 3; tripling a 42-pixel image would give column 4 there.
            const int sx = centreSample(x, c.pictureSize, c.shownSize);
            const int sy = centreSample(y, c.pictureSize, c.shownSize);
            const bool clear = c.kind == PictureKind::Icon && (sx + sy) % 3 == 0;
            const std::uint32_t expected = clear ? Black : tagOf(sx, sy, 5);
            ASSERT_EQ(s.at(origin + x, top + y), expected) << "device pixel " << x << "," << y;
        }
    }
    EXPECT_EQ(s.at(origin - 1, top), Black) << "nothing left of the rectangle";
    EXPECT_EQ(s.at(origin + c.shownSize, top + c.shownSize), Black) << "nothing beyond it";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ScaledTest,
    ::testing::Values(ScaledCase{"IconOf48At32", PictureKind::Icon, 48, Stretch::No, 0, 1, 32},
                      ScaledCase{"IconStretchedTo42", PictureKind::Icon, 48, Stretch::Yes, 42, 1, 42},
                      ScaledCase{"IconStretchedTo33", PictureKind::Icon, 48, Stretch::Yes, 33, 1, 33},
                      ScaledCase{"BitmapAtItsSize", PictureKind::Bitmap, 20, Stretch::No, 0, 1, 20},
                      ScaledCase{"BitmapStretchedTo42", PictureKind::Bitmap, 20, Stretch::Yes, 42, 1, 42},
                      ScaledCase{"BitmapAtScale2", PictureKind::Bitmap, 20, Stretch::No, 0, 2, 40},
                      ScaledCase{"IconOf48At32AtScale2", PictureKind::Icon, 48, Stretch::No, 0, 2, 64},
                      ScaledCase{"IconStretchedTo42AtScale3", PictureKind::Icon, 48, Stretch::Yes, 42, 3,
                                 126}),
    nameOf);

// The position is rounded to a form pixel before it is scaled: 1.4 and 2.6 become 1 and 3, then
// device pixel (2, 6). Scaling first would give 2.8 and 5.2, which round to (3, 5).
TEST_F(CompositorTest, AtScaleTwoEveryFormPixelIsATwoByTwoBlockOfOnePicturePixel) {
    PicturePtr picture = tagged(PictureKind::Bitmap, 6, 5, 7);
    ImageControl image{form, "image", {1.4f, 2.6f, 0, 0, true}, Stretch::No, picture}; // drawn at 1, 3
    const Screen s = render(2, {0, 0, 20, 20});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(s.at(2 + x, 6 + y), tagOf(x / 2, y / 2, 7)) << x << "," << y;
    EXPECT_EQ(s.at(1, 6), Black);
    EXPECT_EQ(s.at(2, 5), Black);
}

// Repainting a part must reproduce what a full paint shows, or seams would appear. This needs each
// sprite sampled relative to its own rectangle, not to the corner of the part being painted.
TEST_F(CompositorTest, AnyPartOfTheScreenComposesAsTheSamePartOfTheWhole) {
    // Sprites cut by the window's edges on every side, a stretched icon and one at a half pixel.
    ImageControl left{form, "left", {-7, 3, 0, 0, true}, Stretch::No, tagged(PictureKind::Bitmap, 20, 9, 1)};
    ImageControl right{
        form, "right", {30, -5, 13, 17, true}, Stretch::Yes, tagged(PictureKind::Icon, 48, 48, 2)};
    ImageControl bottom{
        form, "bottom", {10.5f, 20, 0, 0, true}, Stretch::No, tagged(PictureKind::Icon, 32, 32, 3)};
    for (const int scale : {1, 2}) {
        const PixelRect whole{0, 0, 37 * scale, 29 * scale};
        const Screen all = render(scale, whole);
        // The parts include a single pixel in each of two opposite corners and a strip that ends
        // at the right and bottom edges, since 19 + 18 = 37.
        for (const PixelRect part : {PixelRect{5, 7, 13, 9}, PixelRect{0, 0, 1, 1}, PixelRect{36, 28, 1, 1},
                                     PixelRect{19, 0, 18, 29}, PixelRect{3, 21, 31, 5}}) {
            const PixelRect scaled{part.left * scale, part.top * scale, part.width * scale,
                                   part.height * scale};
            const Screen piece = render(scale, scaled);
            for (int y = 0; y < scaled.height; ++y)
                for (int x = 0; x < scaled.width; ++x)
                    ASSERT_EQ(piece.at(x, y), all.at(scaled.left + x, scaled.top + y))
                        << "scale " << scale << ", part at " << part.left << "," << part.top << ", pixel "
                        << x << "," << y;
        }
    }
}

} // namespace
} // namespace veloria
