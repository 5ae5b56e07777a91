/*
 * Checks which picture object each image control of the loaded main form holds, comparing pointers
 * and not pixels. One test walks the controls and compares their pictures with the built-in
 * descriptions, another hands pictures to a sprite, and the last compares the icons of two forms.
 * The fixture supplies the program whose forms the tests read.
 */
#include "assets/BuiltinPictures.h"
#include "tests/support/SaverFixture.h"

#include <set>

namespace veloria::test {
namespace {

class Form1PicturesTest : public SaverFixture {};

TEST_F(Form1PicturesTest, EveryImageHoldsItsOwnPictureObjectOnceTheSceneLoads) {
    Form1& scene = program.Form1.get();
    std::set<const Picture*> seen;
    for (const ImageControl* image : scene.images()) {
        // These three must be skipped before the checks below, which dereference the picture.
        const bool shownByOthers =
            image->name() == "VEL" || image->name() == "MIZU" || image->name() == "sonota";
        if (shownByOthers) {
            EXPECT_EQ(image->Picture(), nullptr) << image->name() << " has no picture of its own";
            continue;
        }
        ASSERT_NE(image->Picture(), nullptr) << image->name();
        const PictureInfo* info = findPictureInfo(image->name());
        ASSERT_NE(info, nullptr) << image->name();
        EXPECT_EQ(image->Picture()->kind(), info->kind) << image->name();
        EXPECT_EQ(image->Picture()->width(), info->width) << image->name();
        EXPECT_TRUE(seen.insert(image->Picture().get()).second)
            << image->name() << " shares a picture object";
        // A stretched control keeps its own size, so only the others can be compared with the
        // picture's display size.
        if (!image->isStretched()) {
            EXPECT_EQ(image->Width(), image->Picture()->displayWidth()) << image->name();
            EXPECT_EQ(image->Height(), image->Picture()->displayHeight()) << image->name();
        }
    }
    // The 3 stands for the controls skipped above. If one of those names left the form, only two
    // would be skipped and seen would hold one more than expected.
    EXPECT_EQ(seen.size(), scene.images().size() - 3);
    ASSERT_NE(scene.Icon(), nullptr);
    EXPECT_TRUE(scene.Icon()->isIcon());
}

TEST_F(Form1PicturesTest, EqualPicturesStayApartWhenASpriteTakesOne) {
    Form1& scene = program.Form1.get();
    // Equal files, distinct objects: a frame test by identity never mistakes one for the other.
    const std::pair<ImageControl*, ImageControl*> equalPairs[] = {{&scene.VEL4, &scene.VEL2},
                                                                  {&scene.AWA6, &scene.AWA1},
                                                                  {&scene.awa5, &scene.AWA2},
                                                                  {&scene.AWA4, &scene.AWA3}};
    for (const auto& [taken, twin] : equalPairs) {
        // The sprite takes over the same object and not a copy, which is what lets a pointer
        // comparison tell which frame it shows.
        scene.VEL.setPicture(taken->Picture());
        EXPECT_EQ(scene.VEL.Picture(), taken->Picture());
        EXPECT_NE(scene.VEL.Picture(), twin->Picture())
            << taken->name() << " is found to be " << twin->name();
    }
}

TEST_F(Form1PicturesTest, TheDialogCarriesItsOwnIcon) {
    const PicturePtr& icon = program.Form2->Icon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width(), 32);
    EXPECT_NE(icon, program.Form1->Icon());
}

} // namespace
} // namespace veloria::test
