/*
 * Checks the conversion between switch values and their text in both directions: integers to
 * decimal text, and captions to an optional number that is empty when the text is not one.
 */
#include "common/SwitchText.h"

#include <gtest/gtest.h>

namespace veloria {
namespace {

TEST(SwitchTextTest, WritesTheShortestDecimalText) {
    // The last two are the ends of the 16-bit range.
    const std::pair<std::int32_t, const char*> cases[] = {{1, "1"}, {-1, "-1"},       {0, "0"},
                                                          {5, "5"}, {32767, "32767"}, {-32768, "-32768"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(SwitchText(value), text) << value;
}

TEST(SwitchTextTest, ReadsACaptionAsANumberOrAsNoNumberAtAll) {
    struct Case {
        const char* caption;
        std::optional<double> number;
    };
    // The whole caption has to be one finite number. Spaces around it are accepted, but spaces
    // inside, trailing letters, a second sign or a blank caption give no number.
    const Case cases[] = {
        {"1", 1.0},
        {"-1", -1.0},
        {"0", 0.0},
        {"5", 5.0},
        {" 1 ", 1.0},
        {"+1", 1.0},
        {"1.0", 1.0},
        {"1e0", 1.0},
        {".5", 0.5},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"abc", std::nullopt},
        {"1a", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1 1", std::nullopt},
        {"-", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwitchNumber(c.caption), c.number) << '"' << c.caption << '"';
}

} // namespace
} // namespace veloria
