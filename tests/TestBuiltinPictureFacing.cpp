// Each figure faces its way of travel: the scene moves the pictures, never turns them.
#include "PictureInspection.h"
#include "assets/BuiltinPictures.h"

#include <gtest/gtest.h>

#include <string>

using namespace veloria;
using namespace veloria::inspect;

namespace {

enum class Facing { Left, Right };

// The swimmers: the head, hair and arms outweigh the stretched legs, so the third of the figure at
// the head end holds more of it than the third at the feet.
TEST(BuiltinPictureFacing, SwimmersFaceTheirWayOfTravel) {
    const struct {
        const char* prefix;
        int frames;
        Facing facing;
    } swimmers[] = {{"VEL", 4, Facing::Left}, {"MIZU", 6, Facing::Left}, {"MIZUL", 6, Facing::Right}};
    for (const auto& swimmer : swimmers) {
        for (int frame = 1; frame <= swimmer.frames; ++frame) {
            const std::string name = swimmer.prefix + std::to_string(frame);
            const PicturePtr picture = builtinPicture(name);
            const Box box = figureBox(*picture);
            ASSERT_FALSE(box.isEmpty()) << name;
            const int third = (box.right - box.left + 1) / 3;
            const int left = figurePixels(*picture, {box.left, box.top, box.left + third - 1, box.bottom});
            const int right = figurePixels(*picture, {box.right - third + 1, box.top, box.right, box.bottom});
            EXPECT_GT(swimmer.facing == Facing::Left ? left : right,
                      swimmer.facing == Facing::Left ? right : left)
                << name << ": head third " << (swimmer.facing == Facing::Left ? left : right) << " pixels";
        }
    }
}

// The small fish span the whole frame: a snout tapers to a point, a tail spreads into a fin, so the
// last columns at the head end hold less of the figure than those at the tail end.
TEST(BuiltinPictureFacing, SmallFishFaceTheirWayOfTravel) {
    constexpr int EndColumns = 8;
    const struct {
        const char* name;
        Facing facing;
    } fish[] = {{"NE1", Facing::Right}, {"NE2", Facing::Right}, {"NE3", Facing::Right},
                {"NE4", Facing::Left},  {"NE5", Facing::Left},  {"NE6", Facing::Left}};
    for (const auto& one : fish) {
        const PicturePtr picture = builtinPicture(one.name);
        const int left = figurePixels(*picture, {0, 0, EndColumns - 1, 47});
        const int right = figurePixels(*picture, {48 - EndColumns, 0, 47, 47});
        if (one.facing == Facing::Right) {
            EXPECT_LT(right, left) << one.name;
        } else {
            EXPECT_LT(left, right) << one.name;
        }
    }
}

// The visitors' eyes lie where the catalogue puts them, and on their facing side: a round or flat
// fish has its eye in the front half; the upright seahorse's snout reaches out ahead of its eye.
TEST(BuiltinPictureFacing, VisitorsLookTheirWayOfTravel) {
    constexpr int DarkLuma = 80;
    const struct {
        const char* name;
        Box eye;
        int darkPixels;
        Facing facing;
        bool snoutAhead;
    } visitors[] = {{"TATU1", {18, 10, 19, 11}, 2, Facing::Left, true},
                    {"HARI1", {33, 22, 35, 24}, 4, Facing::Right, false},
                    {"hira1", {7, 27, 8, 32}, 4, Facing::Left, false},
                    {"hira2", {7, 27, 8, 32}, 4, Facing::Left, false}};
    for (const auto& visitor : visitors) {
        SCOPED_TRACE(visitor.name);
        const PicturePtr picture = builtinPicture(visitor.name);
        int dark = 0;
        for (int y = visitor.eye.top; y <= visitor.eye.bottom; ++y) {
            for (int x = visitor.eye.left; x <= visitor.eye.right; ++x)
                dark += !picture->isTransparent(x, y) && luma(picture->pixel(x, y)) < DarkLuma ? 1 : 0;
        }
        EXPECT_GE(dark, visitor.darkPixels) << "no eye where the catalogue has it";
        const Box figure = figureBox(*picture);
        const int eyeMiddle = visitor.eye.left + visitor.eye.right;
        if (visitor.snoutAhead) {
            const Box head = figureBox(*picture, {0, visitor.eye.top - 2, 47, visitor.eye.bottom + 4});
            EXPECT_GT(visitor.eye.left - head.left, head.right - visitor.eye.right) << "snout behind the eye";
        } else if (visitor.facing == Facing::Left) {
            EXPECT_LT(eyeMiddle, figure.left + figure.right) << "eye in the back half";
        } else {
            EXPECT_GT(eyeMiddle, figure.left + figure.right) << "eye in the back half";
        }
    }
}

} // namespace
