/*
 * Checks ProfileFile against real files: every test starts in its own temporary folder, lays down
 * raw bytes, calls readInt or writeString and compares the results and the bytes left on disk.
 * Reads are driven by a table of values, writes by whole-file comparisons, so a change to an
 * unrelated line shows up as well. Steps that change the working directory, the user or a resource
 * limit, or that might block on a FIFO, run through inChild, which keeps those effects out of the
 * test process. The failure tests rely on one rule: a refused write returns false and leaves the
 * folder as it was.
 */
#include "platform/posix/ProfileFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::string_literals;
namespace fs = std::filesystem;
using veloria::ProfileFile;

namespace {

// Section names match without regard to case: the write test finds this section under the heading
// [screen saver.VELORIA].
constexpr std::string_view kSection = "Screen Saver.Veloria";
constexpr std::int32_t kDefault = 77; // not 1, so that a default is never mistaken for a stored 1
constexpr uid_t kNobody = 65534;
using veloria::test::inChild;
// The digit is a separate literal because a hex escape takes every hex digit that follows: "\x711"
// would be one oversized escape instead of the byte 0x71 and a "1". A byte of 0x8F cannot begin a
// UTF-8 character, so these keys also show that key names pass through as plain bytes.
const std::string kGirl1 = "\x8F\x97\x82\xCC\x8E\x71"s + "1";
const std::string kGirl2 = "\x8F\x97\x82\xCC\x8E\x71"s + "2";

// The stream is a temporary, so it is flushed and closed at the end of the statement, and the next
// line of a test already finds the complete file.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be opened gives an empty string, not an error, so a missing file shows up as
// a failed comparison with the expected bytes.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Uses lstat, so a symbolic link would report its own mode and not that of its target. If the call
// fails, the zeroed struct yields 0, which matches none of the modes expected here. The mask drops
// the file type bits and keeps the permissions.
mode_t modeOf(const fs::path& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// Directory iteration has no defined order; the set lets a test compare the complete contents of a
// folder in one step, so a leftover temporary file fails the comparison.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Member order matters: m_folder refers to the path held by m_temp and m_file is built from
// m_folder, so m_temp has to be constructed first and destroyed last.
class ProfileFileTest : public ::testing::Test {
protected:
    veloria::test::TempFolder m_temp{"profile-test"};
    const fs::path& m_folder = m_temp.path();
    const fs::path m_file = m_folder / "Control.ini";
};

struct ReadCase {
    const char* label;
    std::optional<std::string> file; // nullopt: no file at all
    std::int32_t expected;
};

// The value goes in verbatim after the equals sign, so blanks and quotes reach the parser exactly
// as a case spells them.
std::string withVeloria(const std::string& value) {
    return "[Screen Saver.Veloria]\r\nVeloria=" + value + "\r\n";
}

// A missing or blank value gives the default, but text that starts with no number gives 0; keep
// the two apart when changing the parser. Larger numbers wrap modulo 2^32 and are then read as
// signed: 4294967297 is 2^32 + 1 and gives 1, and 2147483648 gives the smallest 32-bit value.
// Parsing stops at the first character that does not fit, so 12abc gives 12, and 0X10 gives 0
// because only the lower-case prefix counts.
TEST_F(ProfileFileTest, ReadsTheIntegerAsTheProfileFunctionDoes) {
    const ReadCase cases[] = {
        {"no file", std::nullopt, kDefault},
        {"no section", "[Other]\r\nVeloria=5\r\n", kDefault},
        {"no key", "[Screen Saver.Veloria]\r\nOther=5\r\n", kDefault},
        {"empty value", withVeloria(""), kDefault},
        {"blank value", withVeloria("  \t"), kDefault},
        {"empty quotes", withVeloria("\"\""), kDefault},
        {"1", withVeloria("1"), 1},
        {"-1", withVeloria("-1"), -1},
        {"0", withVeloria("0"), 0},
        {"5", withVeloria("5"), 5},
        {"32767", withVeloria("32767"), 32767},
        {"-32768", withVeloria("-32768"), -32768},
        {"32768", withVeloria("32768"), 32768},
        {"-32769", withVeloria("-32769"), -32769},
        {"abc", withVeloria("abc"), 0},
        {"leading blanks", withVeloria("  7"), 7},
        {"plus sign", withVeloria("+3"), 3},
        {"digits then text", withVeloria("12abc"), 12},
        {"double-quoted", withVeloria("\"1\""), 1},
        {"single-quoted negative", withVeloria("'-1'"), -1},
        {"blank inside quotes", withVeloria("\" 1 \""), 1},
        {"blanks around", withVeloria(" 1 "), 1},
        {"hexadecimal prefix", withVeloria("0x10"), 16},
        {"negative hexadecimal", withVeloria("-0x1f"), -31},
        {"octal prefix", withVeloria("0o17"), 15},
        {"binary prefix", withVeloria("0b101"), 5},
        {"upper-case X is no prefix", withVeloria("0X10"), 0},
        {"blank between sign and digits", withVeloria("- 5"), 0},
        {"two signs", withVeloria("--5"), 0},
        {"largest 32-bit", withVeloria("2147483647"), 2147483647},
        {"smallest 32-bit", withVeloria("-2147483648"), INT32_MIN},
        {"2^31 wraps", withVeloria("2147483648"), INT32_MIN},
        {"2^32 wraps to 0", withVeloria("4294967296"), 0},
        {"2^32 + 1 wraps to 1", withVeloria("4294967297"), 1},
        {"-(2^32 + 1) wraps to -1", withVeloria("-4294967297"), -1},
        {"20 digits wrap", withVeloria("99999999999999999999"), 1661992959},
        {"letter inside digits", withVeloria("42A94967297"), 42},
        {"letter first", withVeloria("B4294967297"), 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::error_code error;
        // The previous case's file must go first, or the "no file" case could read stale contents.
        // The error code is ignored because there may be nothing to remove.
        fs::remove(m_file, error);
        if (c.file) {
            writeBytes(m_file, *c.file);
        }
        EXPECT_EQ(ProfileFile(m_file).readInt(kSection, "Veloria", kDefault), c.expected);
    }
}

// Three ways for a path to exist in part yet hold no settings: a folder, a path that runs through
// a regular file, and a FIFO. An ordinary open of a FIFO for reading waits until some process
// opens it for writing, and none does here.
TEST_F(ProfileFileTest, PathsThatAreNoReadableFileGiveTheDefault) {
    fs::create_directory(m_folder / "folder");
    writeBytes(m_folder / "plain", "[S]\r\nk=5\r\n");
    ASSERT_EQ(mkfifo((m_folder / "fifo").c_str(), 0600), 0);
    for (const char* name : {"folder", "plain/Control.ini", "fifo"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(inChild([&] {
            return ProfileFile(m_folder / name).readInt("S", "k", kDefault) == kDefault;
        })) << "the default, and a FIFO must not block";
    }
}

TEST_F(ProfileFileTest, ARelativePathIsNeitherReadNorWrittenWhereverTheProgramStarted) {
    // With no home known the settings path comes out relative; it must not land in the working folder.
    writeBytes(m_folder / "Control.ini", "[S]\r\nk=5\r\n");
    const std::string before = readBytes(m_folder / "Control.ini");
    // The working directory belongs to the whole process, so it is changed in a child only. A
    // failed chdir returns false and so fails the test.
    EXPECT_TRUE(inChild([&] {
        if (chdir(m_folder.c_str()) != 0)
            return false;
        const ProfileFile relative(fs::path(".config/veloria/Control.ini"));
        // This name does exist in the new working directory and holds k=5. Getting the default
        // therefore proves that the relative path was refused, not just that nothing was found.
        const ProfileFile here(fs::path("Control.ini"));
        return here.readInt("S", "k", kDefault) == kDefault && !relative.writeString("S", "k", "1") &&
               !here.writeString("S", "k", "1") && !fs::exists(".config");
    }));
    EXPECT_EQ(readBytes(m_folder / "Control.ini"), before);
}

// Covers both kinds of write. An existing key has only its value characters replaced, so the
// blanks and tab around "1" survive around "-1". A new key goes after the last line of its section
// that is not blank, ahead of the two blank lines before [Other]. The Veloria=9 under [Desktop]
// stays, since a key counts only within its section, and the last line keeps its missing line
// break.
TEST_F(ProfileFileTest, WritesLikeTheDialogAndKeepsEveryOtherByte) {
    const std::string before = "; Control panel settings\r\n"
                               "\r\n"
                               "[Desktop]\r\n"
                               "Wallpaper = C:\\WINDOWS\\clouds.bmp\r\n"
                               "Veloria=9\r\n"
                               "\r\n"
                               "[screen saver.VELORIA]\r\n"
                               "  Veloria =  1 \t\r\n"
                               "; written by the settings dialog\r\n" +
                               kGirl1 +
                               "\t=\t-1\r\n"
                               "\r\n"
                               "\r\n"
                               "[Other]\r\n"
                               "key=value";
    const std::string after = "; Control panel settings\r\n"
                              "\r\n"
                              "[Desktop]\r\n"
                              "Wallpaper = C:\\WINDOWS\\clouds.bmp\r\n"
                              "Veloria=9\r\n"
                              "\r\n"
                              "[screen saver.VELORIA]\r\n"
                              "  Veloria =  -1 \t\r\n"
                              "; written by the settings dialog\r\n" +
                              kGirl1 + "\t=\t1\r\n" + kGirl2 + "=-1\r\n" +
                              "\r\n"
                              "\r\n"
                              "[Other]\r\n"
                              "key=value";
    writeBytes(m_file, before);
    const ProfileFile file(m_file);
    EXPECT_TRUE(file.writeString(kSection, "Veloria", "-1"));
    EXPECT_TRUE(file.writeString(kSection, kGirl1, "1"));
    EXPECT_TRUE(file.writeString(kSection, kGirl2, "-1"));
    EXPECT_EQ(readBytes(m_file), after);
    // Spells both lines as one literal, independent of kGirl1 and kGirl2, so a mistake in those
    // constants cannot hide in both the input and the expected text.
    EXPECT_NE(
        readBytes(m_file).find("\x8F\x97\x82\xCC\x8E\x71\x31\t=\t1\r\n\x8F\x97\x82\xCC\x8E\x71\x32=-1\r\n"),
        std::string::npos);
    EXPECT_EQ(file.readInt(kSection, "Veloria", kDefault), -1);
    EXPECT_EQ(file.readInt(kSection, kGirl1, kDefault), 1);
    EXPECT_EQ(file.readInt(kSection, kGirl2, kDefault), -1);
    EXPECT_EQ(file.readInt("Desktop", "Veloria", kDefault), 9);
}

// Both missing folder levels are created for the owner alone, and so is the file. Under a usual
// umask of 022 default creation modes would give 0755 and 0644, so these checks catch a mode that
// is left to the default.
TEST_F(ProfileFileTest, MissingFileIsCreatedInPrivateFolders) {
    const fs::path nested = m_folder / "config" / "veloria" / "Control.ini";
    EXPECT_TRUE(ProfileFile(nested).writeString(kSection, kGirl1, "1"));
    EXPECT_EQ(readBytes(nested), "[Screen Saver.Veloria]\r\n" + kGirl1 + "=1\r\n");
    EXPECT_EQ(modeOf(nested), 0600u);
    EXPECT_EQ(modeOf(m_folder / "config"), 0700u);
    EXPECT_EQ(modeOf(m_folder / "config" / "veloria"), 0700u);
    EXPECT_EQ(ProfileFile(nested).readInt(kSection, kGirl1, kDefault), 1);
}

TEST_F(ProfileFileTest, ReplacesTheFileWholeAndKeepsItsPermissions) {
    writeBytes(m_file, "[S]\r\nk=1\r\n");
    // 0640 differs from the 0600 a newly created file gets, so the later check can pass only if
    // the mode is carried over from the old file.
    ASSERT_EQ(chmod(m_file.c_str(), 0640), 0);
    struct stat old {};
    ASSERT_EQ(stat(m_file.c_str(), &old), 0);
    EXPECT_TRUE(ProfileFile(m_file).writeString("S", "k", "-1"));
    struct stat now {};
    ASSERT_EQ(stat(m_file.c_str(), &now), 0);
    // The replacement exists beside the old file until the rename, so the two cannot share an
    // inode number. A reader therefore sees either the old contents or the new, not a mixture.
    EXPECT_NE(now.st_ino, old.st_ino) << "a new file renamed over the old one, not an edit in place";
    EXPECT_EQ(modeOf(m_file), 0640u);
    EXPECT_EQ(namesIn(m_folder), std::set<std::string>{"Control.ini"}) << "no temporary file left";
}

TEST_F(ProfileFileTest, WritesThroughASymbolicLinkToTheRealFile) {
    fs::create_directory(m_folder / "dotfiles");
    writeBytes(m_folder / "dotfiles" / "Control.ini", "[S]\r\nk=1\r\n");
    // The link target is relative and resolves against the folder holding the link, not the
    // working directory. Renaming a new file over m_file itself would turn the link into a regular
    // file and leave the target at k=1.
    fs::create_symlink("dotfiles/Control.ini", m_file);
    EXPECT_TRUE(ProfileFile(m_file).writeString("S", "k", "-1"));
    EXPECT_TRUE(fs::is_symlink(m_file));
    EXPECT_EQ(readBytes(m_folder / "dotfiles" / "Control.ini"), "[S]\r\nk=-1\r\n");
}

// An attempt returns what writeString returned. If its own preparation fails it returns true,
// which the EXPECT_FALSE in the loop reports instead of letting the case pass untested.
struct FailureCase {
    const char* label;
    std::function<bool(const fs::path& folder, const fs::path& file)> attempt;
};

// Each failure must leave the old file byte for byte and no temporary file behind. The tests run as root,
// which ignores permission bits, so the unwritable folder is tried as an unprivileged user in a child.
TEST_F(ProfileFileTest, FailedWriteLeavesTheOldFileWhole) {
    const FailureCase cases[] = {
        {"folder cannot be written",
         [](const fs::path& folder, const fs::path& file) {
             chmod(folder.c_str(), 0555);
             // The file stays readable to other users, so the write fails at the folder and not
             // earlier while reading the old contents.
             chmod(file.c_str(), 0644);
             return inChild([&] {
                 // The group has to change first: once the user id is given up, the process may no
                 // longer call setgid for another group. When not started as root, the 0555 folder
                 // already stops its owner.
                 if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
                     return true;
                 }
                 return ProfileFile(file).writeString(kSection, "Veloria", "-1");
             });
         }},
        {"disk refuses the bytes midway",
         [](const fs::path&, const fs::path& file) {
             return inChild([&] {
                 // Exceeding the size limit raises SIGXFSZ, which ends the process by default.
                 // With the signal ignored, the write call fails with an error that ProfileFile
                 // has to handle.
                 signal(SIGXFSZ, SIG_IGN);
                 // The old file is 60 bytes long, so 16 bytes end inside its section heading: 11
                 // for the first line and 5 of "[Screen Saver.Veloria]". A partial write that
                 // reached the real file would be plain to see.
                 constexpr rlim_t kTinyFile = 16;
                 const rlimit limit{kTinyFile, kTinyFile};
                 return setrlimit(RLIMIT_FSIZE, &limit) != 0 ||
                        ProfileFile(file).writeString(kSection, "Veloria", "-1");
             });
         }},
        {"folder is a regular file",
         [](const fs::path&, const fs::path& file) {
             return ProfileFile(file / "Control.ini").writeString(kSection, "Veloria", "1");
         }},
        {"line break in the value",
         [](const fs::path&, const fs::path& file) {
             // Written as it stands, this value would end its line and start a new section, so it
             // has to be refused before anything touches the disk.
             return ProfileFile(file).writeString(kSection, "Veloria", "1\r\n[Evil]");
         }},
    };
    const std::string before = "; keep me\r\n" + withVeloria("1") + "[Other]\r\nx=y\r\n";
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The label doubles as a folder name, so each label must be unique and free of slashes.
        const fs::path folder = m_folder / c.label;
        fs::create_directory(folder);
        // The child that switches user needs search permission on the parent folder to reach the
        // file at all; otherwise the case would fail for the wrong reason.
        chmod(m_folder.c_str(), 0755);
        writeBytes(folder / "Control.ini", before);
        EXPECT_FALSE(c.attempt(folder, folder / "Control.ini"));
        EXPECT_EQ(readBytes(folder / "Control.ini"), before);
        EXPECT_EQ(namesIn(folder), std::set<std::string>{"Control.ini"});
    }
}

TEST_F(ProfileFileTest, GarbageFileNeverCrashesAndKeepsItsBytes) {
    // The fixed seed produces the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string garbage = std::string(1 << 20, 'x') + "=3\r\n"; // a very long line
    for (int i = 0; i < (1 << 18); ++i) {
        garbage += static_cast<char>(byte(random));
    }
    writeBytes(m_file, garbage);
    const ProfileFile file(m_file);
    EXPECT_EQ(file.readInt(kSection, "Veloria", kDefault), kDefault);
    ASSERT_TRUE(file.writeString(kSection, "Veloria", "1"));
    EXPECT_EQ(file.readInt(kSection, "Veloria", kDefault), 1);
    ASSERT_TRUE(file.writeString(kSection, "Veloria", "-1"));
    EXPECT_EQ(file.readInt(kSection, "Veloria", kDefault), -1);
    const std::string after = readBytes(m_file);
    EXPECT_EQ(after.substr(0, garbage.size()), garbage);
    // The heading takes 24 bytes with its line break and "Veloria=-1" takes 12, 36 in all. That
    // leaves 3 for a line break to finish the garbage's last line; a second copy of the key would
    // exceed the limit.
    EXPECT_LT(after.size() - garbage.size(), 40u) << "only the new section was added";
}

} // namespace
