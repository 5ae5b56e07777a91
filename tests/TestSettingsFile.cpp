/*
 * Checks how the three switches are read from and written to the settings file in the fixture's
 * folder. A table covers the stored texts for one switch, and further tests cover a whole run with
 * a bad value and the exact bytes that writes leave behind. Reading never fails for a bad text in
 * these cases; it always gives some 16-bit number.
 */
#include "shell/SettingsFile.h"
#include "tests/support/SaverFixture.h"

#include <optional>

namespace veloria::test {
namespace {

struct ReadCase {
    const char* name;
    std::optional<std::string> file; // nothing: no settings file at all
    std::int16_t veloria;
};

// Ends its own line so that a case can append key lines directly.
const std::string Section = "[Screen Saver.Veloria]\r\n";

// Three kinds of bad input give three results: a missing file, section or key gives 1, a number
// outside 16 bits gives -1, and text that is no number gives 0. So 32768 must not wrap round to
// -32768.
const ReadCase readCases[] = {
    {"NoFile", std::nullopt, 1},
    {"NoSection", "[Other]\r\nVeloria=0\r\n", 1},
    {"NoKey", Section + "Other=0\r\n", 1},
    {"One", Section + "Veloria=1\r\n", 1},
    {"MinusOne", Section + "Veloria=-1\r\n", -1},
    {"Zero", Section + "Veloria=0\r\n", 0},
    {"Five", Section + "Veloria=5\r\n", 5},
    {"Max", Section + "Veloria=32767\r\n", 32767},
    {"Min", Section + "Veloria=-32768\r\n", -32768},
    {"AboveRange", Section + "Veloria=32768\r\n", -1},
    {"BelowRange", Section + "Veloria=-32769\r\n", -1},
    {"NotANumber", Section + "Veloria=abc\r\n", 0},
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class ReadSwitchesTest : public SaverFixture, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadSwitchesTest, ReadsEachSwitchWithDefaultOneAndOutOfRangeAsForbidden) {
    if (GetParam().file)
        writeSettings(*GetParam().file);
    const SaverSettings settings = ReadSwitches(platform);
    EXPECT_EQ(settings.AllowVeloria, GetParam().veloria);
    // No case stores these two keys, so both must show the default whatever happens to the first.
    EXPECT_EQ(settings.AllowGirl1, 1);
    EXPECT_EQ(settings.AllowGirl2, 1);
}

INSTANTIATE_TEST_SUITE_P(StoredValues, ReadSwitchesTest, ::testing::ValuesIn(readCases),
                         [](const ::testing::TestParamInfo<ReadCase>& c) {
                             // Used as part of the test's name, so the names in the table must be
                             // unique and free of blanks.
                             return std::string(c.param.name);
                         });

class SettingsFileTest : public SaverFixture {};

// The key after the bad one holds 0, which differs from the default 1, so it proves that reading
// went on.
TEST_F(SettingsFileTest, AnOutOfRangeSwitchDoesNotStopTheKeysAfterIt) {
    writeSettings(Section + "Veloria=99999\r\n" + std::string(KeyGirl1) + "=0\r\n" + std::string(KeyGirl2) +
                  "=1\r\n");
    platform.setCommandLine("/s");
    platform.endAt(1000);
    EXPECT_TRUE(runSaverMain()) << "the scene ran";
    EXPECT_EQ(program.settings.AllowVeloria, -1);
    EXPECT_EQ(program.settings.AllowGirl1, 0);
    EXPECT_EQ(program.settings.AllowGirl2, 1);
}

// The first write adds the section at the end of the file; the second finds it there and adds its
// key below. Hence the order follows the calls, and the other section and the comment stay
// untouched.
TEST_F(SettingsFileTest, WritingASwitchStoresItsTextUnderTheCodePage932Key) {
    writeSettings("; mine\r\n[Desktop]\r\nWallpaper=sea.bmp\r\n");
    WriteSwitch(platform, KeyGirl1, "-1");
    WriteSwitch(platform, KeyVeloria, "1");
    // The key is split before its digit to end the hex escape; adjacent literals are joined only
    // after escapes are converted.
    const std::string expected = "; mine\r\n[Desktop]\r\nWallpaper=sea.bmp\r\n" + Section +
                                 "\x8F\x97\x82\xCC\x8E\x71"
                                 "1=-1\r\nVeloria=1\r\n";
    EXPECT_EQ(readSettings(), expected);
    EXPECT_EQ(ReadSwitches(platform).AllowGirl1, -1);
}

} // namespace
} // namespace veloria::test
