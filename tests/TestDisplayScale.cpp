// The scale of a high-density screen, from the desktop's Xft.dpi setting.
#include "platform/xcb/DisplayScale.h"

#include <gtest/gtest.h>

#include <string>

namespace veloria {
namespace {

struct ScaleCase {
    const char* name;
    const char* resources; // the RESOURCE_MANAGER text
    int scale;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}
std::string nameOf(const ::testing::TestParamInfo<ScaleCase>& c) {
    return c.param.name;
}

class DisplayScaleTest : public ::testing::TestWithParam<ScaleCase> {};

// Runs the parser and the rounding together: 143 / 96 is just under 1.5 and gives 1, 144 / 96 is
// exactly 1.5 and gives 2.
TEST_P(DisplayScaleTest, TakesTheNearestWholeMultipleOf96DotsPerInch) {
    EXPECT_EQ(scaleForDpi(xftDpi(GetParam().resources)), GetParam().scale);
}

// Anything unusable falls back to scale 1, including a number as huge as 1e300, and 40 dots per
// inch is raised to 1 rather than rounded to 0. Blanks around the key are accepted, but the key
// must match in full, so "Xft.dpix" doesn't count.
INSTANTIATE_TEST_SUITE_P(
    Settings, DisplayScaleTest,
    ::testing::Values(
        ScaleCase{"NoSetting", "", 1}, ScaleCase{"Plain96", "Xft.dpi:\t96\n", 1},
        ScaleCase{"JustBelowHalfway", "Xft.dpi:\t143\n", 1}, ScaleCase{"Halfway144", "Xft.dpi:\t144\n", 2},
        ScaleCase{"Double192", "Xft.dpi:\t192\n", 2}, ScaleCase{"Triple288", "Xft.dpi: 288", 3},
        ScaleCase{"BelowOne", "Xft.dpi:\t40\n", 1},
        ScaleCase{"AmongOtherSettings",
                  "Xcursor.size:\t24\nXft.antialias:\t1\n  Xft.dpi :  192.0\nXft.hinting:\t1\n", 2},
        ScaleCase{"LastSettingWins", "Xft.dpi:\t192\nXft.dpi:\t96\n", 1},
        ScaleCase{"OtherKeysThatBeginAlike", "Xft.dpix:\t192\nXft.dpi.x:\t192\n", 1},
        ScaleCase{"NotANumber", "Xft.dpi:\tlarge\n", 1}, ScaleCase{"Negative", "Xft.dpi:\t-192\n", 1},
        ScaleCase{"Absurd", "Xft.dpi:\t1e300\n", 1}, ScaleCase{"NoColon", "Xft.dpi 192\n", 1}),
    nameOf);

} // namespace
} // namespace veloria
