// Pictures that are catalogued as copies, mirrors or near-copies of others, and picture identity.
#include "PictureInspection.h"
#include "assets/BuiltinPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

using namespace veloria;
using namespace veloria::inspect;

namespace {

// One flag per pixel in the picture's own order, set where the alpha byte is not zero, so outlines
// can be compared while colours differ.
std::vector<bool> mask(const Picture& picture) {
    std::vector<bool> out;
    for (std::uint32_t pixel : picture.pixels())
        out.push_back((pixel >> 24) != 0);
    return out;
}

TEST(BuiltinPictureRelations, LeftwardSmallFishAreMirrorsOfTheRightward) {
    EXPECT_EQ(builtinPicture("NE5")->pixels(), mirrored(*builtinPicture("NE1")));
    EXPECT_EQ(builtinPicture("NE6")->pixels(), mirrored(*builtinPicture("NE3")));
    // NE4 is recoloured, but its outline is NE2's mirrored.
    const PicturePtr ne2 = builtinPicture("NE2");
    // mask() takes a Picture, so the mirrored pixels are first wrapped in a 48x48 icon; the
    // colours they carry do not affect the result.
    const PicturePtr mirroredNe2 = Picture::make(PictureKind::Icon, 48, 48, 8, mirrored(*ne2));
    EXPECT_EQ(mask(*builtinPicture("NE4")), mask(*mirroredNe2));
}

TEST(BuiltinPictureRelations, EqualBubblesAreByteForByteEqualFiles) {
    const std::pair<const char*, const char*> pairs[] = {
        {"AWA1", "AWA6"}, {"AWA2", "awa5"}, {"AWA3", "AWA4"}};
    for (auto [first, second] : pairs) {
        const auto a = builtinPictureFile(first);
        const auto b = builtinPictureFile(second);
        // With both end iterators given, std::equal also compares the lengths, so a file that is
        // only the beginning of the other fails.
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << first << " and " << second;
    }
}

TEST(BuiltinPictureRelations, VelFourDiffersFromVelTwoInAFewPixelsOnly) {
    // The two level frames must be two pictures, yet look the same on screen.
    const int differing =
        differingPixels(builtinPicture("VEL2")->pixels(), builtinPicture("VEL4")->pixels(), 250, 0, 69);
    // Width 250 and rows 0 to 69 make 17500 compared pixels, of which at least one and at most ten
    // may differ.
    EXPECT_GE(differing, 1);
    EXPECT_LE(differing, 10);
}

TEST(BuiltinPictureRelations, BikiniFramesAreOnePieceFramesMirroredWithTheSwimsuitRedrawn) {
    // Both suit rows are inclusive, so the three comparisons below cover rows 0-50, 97-99 and
    // 51-96, which is each of the 100 rows once.
    constexpr int SuitTop = 51, SuitBottom = 96;
    for (int frame = 1; frame <= 6; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Mirroring comes first because the comparison goes position by position, and the two sets
        // swim in opposite directions.
        const auto onePiece = mirrored(*builtinPicture("MIZU" + std::to_string(frame)));
        const auto bikini = builtinPicture("MIZUL" + std::to_string(frame))->pixels();
        EXPECT_EQ(differingPixels(bikini, onePiece, 250, 0, SuitTop - 1), 0);
        EXPECT_EQ(differingPixels(bikini, onePiece, 250, SuitBottom + 1, 99), 0);
        EXPECT_GT(differingPixels(bikini, onePiece, 250, SuitTop, SuitBottom), 0) << "swimsuit not redrawn";
    }
}

TEST(BuiltinPictureRelations, FlatfishFramesShareTheBodyDownToRowTwentyNine) {
    const auto first = builtinPicture("hira1")->pixels();
    const auto second = builtinPicture("hira2")->pixels();
    EXPECT_EQ(differingPixels(first, second, 48, 0, 29), 0);
    // Some pixel in rows 30 to 47 must differ, so two identical frames would fail here although
    // they pass the check above.
    EXPECT_GT(differingPixels(first, second, 48, 30, 47), 0);
}

TEST(BuiltinPictureRelations, SuccessiveAnimationFramesDiffer) {
    // Hundreds of pixels move between frames; a duplicated frame would make the stroke stutter.
    constexpr int MinimumMotion = 100;
    const struct {
        const char* prefix;
        int frames;
        int width;
        int height;
    } animations[] = {{"VEL", 4, 250, 70}, {"MIZU", 6, 250, 100}, {"MIZUL", 6, 250, 100}};
    for (const auto& animation : animations) {
        for (int frame = 1; frame <= animation.frames; ++frame) {
            const std::string name = animation.prefix + std::to_string(frame);
            // Frame 1 is compared with the last frame, so the step where the animation wraps is
            // checked too: VEL1 against VEL4. The nearly equal VEL2 and VEL4 are never neighbours
            // in this cycle.
            const std::string before =
                animation.prefix + std::to_string(frame == 1 ? animation.frames : frame - 1);
            const int differing =
                differingPixels(builtinPicture(name)->pixels(), builtinPicture(before)->pixels(),
                                animation.width, 0, animation.height - 1);
            EXPECT_GE(differing, MinimumMotion) << name << " against " << before;
        }
    }
}

TEST(BuiltinPictureRelations, SeabedStripsAreAlikeButDifferent) {
    const auto first = builtinPicture("kaitei1")->pixels();
    const auto second = builtinPicture("kaitei2")->pixels();
    // The strips have 1024 x 150 = 153600 pixels, so the two limits below ask for roughly 1536 to
    // 61440 differing ones.
    const double equalShare = 1.0 - differingPixels(first, second, 1024, 0, 149) / (1024.0 * 150.0);
    EXPECT_GT(equalShare, 0.6);
    EXPECT_LT(equalShare, 0.99);
}

TEST(BuiltinPictureRelations, WindowIconsShareAnOutlineButNotTheirColours) {
    const PicturePtr form1 = builtinPicture("Form1");
    const PicturePtr form2 = builtinPicture("Form2");
    const auto outline1 = mask(*form1), outline2 = mask(*form2);
    int outlineDifference = 0;
    for (std::size_t i = 0; i < outline1.size(); ++i)
        outlineDifference += outline1[i] != outline2[i] ? 1 : 0;
    // Up to 12 pixels may differ in outline while at least 20 must differ in value, so at least 8
    // pixels differ without a change of outline.
    EXPECT_LE(outlineDifference, 12);
    EXPECT_GE(differingPixels(form1->pixels(), form2->pixels(), 32, 0, 31), 20);
    // The dialog's icon is flat: pure blue with a black eye and a dark grey mouth, nothing else.
    int blue = 0, black = 0, grey = 0, other = 0;
    // Each opaque pixel lands in exactly one of the four counters, because the last takes whatever
    // the three exact colours leave.
    for (std::uint32_t pixel : form2->pixels()) {
        if (pixel >> 24 == 0)
            continue;
        blue += pixel == 0xFF0000FFu;
        black += pixel == 0xFF000000u;
        grey += pixel == 0xFF222222u;
        other += pixel != 0xFF0000FFu && pixel != 0xFF000000u && pixel != 0xFF222222u;
    }
    EXPECT_GT(blue, 250);
    EXPECT_GT(black, 0);
    EXPECT_GT(grey, 0);
    EXPECT_EQ(other, 0);
}

TEST(BuiltinPictureRelations, EveryCallGivesANewPictureEvenForEqualFiles) {
    // The pointers are compared here, not the pictures' contents. AWA1 and AWA6 show the
    // difference: two objects with equal pixels.
    EXPECT_NE(builtinPicture("AWA1"), builtinPicture("AWA1"));
    const PicturePtr awa1 = builtinPicture("AWA1");
    const PicturePtr awa6 = builtinPicture("AWA6");
    EXPECT_NE(awa1, awa6);
    EXPECT_EQ(awa1->pixels(), awa6->pixels());
    EXPECT_NE(builtinPicture("VEL2"), builtinPicture("VEL4"));
}

TEST(BuiltinPictureRelations, UnknownNamesAreRefused) {
    // Names are case-sensitive: awa5 is built in, AWA5 is not.
    for (const char* name : {"AWA5", "awa1", "", "kaitei3", "NE1.ico"}) {
        // Both lookups must refuse the same names; "NE1.ico" shows that a name is given without a
        // file extension.
        EXPECT_THROW(builtinPicture(name), std::out_of_range) << name;
        EXPECT_THROW(builtinPictureFile(name), std::out_of_range) << name;
    }
}

} // namespace
