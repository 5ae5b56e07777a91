// Broken and hostile settings files, folders and environments, each met the way the program meets it: a
// start takes the one-instance lock and reads the three switches, then the dialog's OK writes them. It all
// runs in a child with the case's environment and, when the tests run as root (which file modes do not
// stop), as an unprivileged user.
#include "platform/posix/InstanceLock.h"
#include "platform/posix/SettingsLocation.h"
#include "shell/SettingsFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPlatform.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace veloria::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr uid_t Nobody = 65534;
constexpr std::size_t HugeSize = 100u << 20;
constexpr std::size_t LongLine = 4u << 20;
constexpr std::size_t JunkSize = 4u << 20;
const std::string Section = "[Screen Saver.Veloria]";
const std::string Girl1(KeyGirl1);
const std::string Girl2(KeyGirl2);

// What OK writes in every case: a mix, so a value that stays as it was cannot pass for a written one.
constexpr std::array<std::string_view, 3> OkTexts{"-1", "1", "-1"};
constexpr std::array<std::string_view, 3> Keys{KeyVeloria, KeyGirl1, KeyGirl2};

std::string okLines(const std::string& lineEnd) {
    std::string lines;
    for (std::size_t i = 0; i < Keys.size(); ++i)
        lines += std::string(Keys[i]) + "=" + std::string(OkTexts[i]) + lineEnd;
    return lines;
}

// Everything under a folder, as path -> what it is and holds; a link is its target, never followed.
using Tree = std::map<std::string, std::string>;

Tree snapshot(const fs::path& root) {
    Tree tree;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = it->path().lexically_relative(root);
        if (it->is_symlink()) {
            tree[relative] = "link to " + fs::read_symlink(it->path()).string();
        } else if (it->is_directory()) {
            struct stat status {};
            lstat(it->path().c_str(), &status);
            std::ostringstream mode;
            mode << "folder " << std::oct << (status.st_mode & 0777);
            tree[relative] = mode.str();
        } else {
            std::ifstream in(it->path(), std::ios::binary);
            std::string bytes(it->file_size(), '\0');
            in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            tree[relative] = std::move(bytes);
        }
    }
    return tree;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

using Environment = std::map<std::string, std::string>;

// What a case lays out: the environment the program sees (a missing name is unset) and, when OK is to
// save, the file (under the root) that must then hold `saved`.
struct Layout {
    Environment environment;
    std::optional<std::string> settingsFile;
    std::string saved;
    std::vector<fs::path> foreign; // left to root: another user's, from the program's side
    bool rootOnly = false;         // runs only where the tests can become another user
    fs::path takenInTmp;           // the fallback lock folder, made by root beforehand
};

// OK is to change nothing anywhere.
Layout nothingSaved(Environment environment) {
    Layout layout;
    layout.environment = std::move(environment);
    return layout;
}

// OK is to leave `saved` in `file`.
Layout savedIn(Environment environment, std::string file, std::string saved) {
    Layout layout = nothingSaved(std::move(environment));
    layout.settingsFile = std::move(file);
    layout.saved = std::move(saved);
    return layout;
}

Environment configHomeAt(const fs::path& root) {
    return {{"HOME", root / "home"}, {"XDG_CONFIG_HOME", root / "config"}, {"XDG_RUNTIME_DIR", root / "run"}};
}

// The usual place with these bytes as the settings file; OK is to turn them into `saved`.
Layout settingsFileWith(const fs::path& root, const std::string& bytes, std::string saved) {
    writeFile(root / "config/veloria/Control.ini", bytes);
    return savedIn(configHomeAt(root), "config/veloria/Control.ini", std::move(saved));
}

using Switches = std::array<std::int16_t, 3>;

struct HostileCase {
    const char* name;
    std::function<Layout(const fs::path& root)> prepare;
    Switches read; // as the start reads them
};

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

// Random bytes, NULs and line breaks among them: one random megabyte over and over.
std::string junk(std::size_t size) {
    std::mt19937 random(7);
    std::string block(1u << 20, '\0');
    for (char& byte : block)
        byte = static_cast<char>(random());
    std::string bytes;
    while (bytes.size() < size)
        bytes += block;
    return bytes;
}

std::string hugeWithOurSectionLast() {
    std::string bytes = "; long comments\r\n";
    const std::string comment = "; " + std::string(76, 'x') + "\r\n";
    while (bytes.size() < HugeSize)
        bytes += comment;
    return bytes;
}

const HostileCase hostileCases[] = {
    {"Huge100MBWithOurSectionLast",
     [](const fs::path& root) {
         const std::string head = hugeWithOurSectionLast() + Section + "\r\n";
         return settingsFileWith(root, head + "Veloria=0\r\n" + Girl1 + "=5\r\n", head + okLines("\r\n"));
     },
     {0, 5, 1}},
    {"BinaryJunk",
     [](const fs::path& root) {
         // Its first line break is an LF, so new lines end in LF; it ends inside a line, so one comes first.
         const std::string bytes = "\x7F"
                                   "ELF\x02\x01\n" +
                                   junk(JunkSize) + "\xFF";
         return settingsFileWith(root, bytes, bytes + "\n" + Section + "\n" + okLines("\n"));
     },
     {1, 1, 1}},
    {"NoLineBreakAfterTheSectionName",
     [](const fs::path& root) {
         // What follows ']' on its line is no key.
         const std::string bytes = Section + "Veloria=0";
         return settingsFileWith(root, bytes, bytes + "\r\n" + okLines("\r\n"));
     },
     {1, 1, 1}},
    {"NoLineBreakAtAll",
     [](const fs::path& root) {
         return settingsFileWith(root, "Veloria=0", "Veloria=0\r\n" + Section + "\r\n" + okLines("\r\n"));
     },
     {1, 1, 1}},
    {"ByteOrderMark",
     [](const fs::path& root) {
         return settingsFileWith(root, "\xEF\xBB\xBF" + Section + "\nVeloria=0\n" + Girl2 + "=-1\n",
                                 "\xEF\xBB\xBF" + Section + "\nVeloria=-1\n" + Girl2 + "=-1\n" + Girl1 +
                                     "=1\n");
     },
     {0, 1, -1}},
    {"SectionTwiceTheFirstCounts",
     [](const fs::path& root) {
         const std::string second = "[Other]\r\nx=1\r\n" + Section + "\r\nVeloria=5\r\n" + Girl1 + "=0\r\n";
         return settingsFileWith(root, Section + "\r\nVeloria=0\r\n\r\n" + second,
                                 Section + "\r\nVeloria=-1\r\n" + Girl1 + "=1\r\n" + Girl2 + "=-1\r\n\r\n" +
                                     second);
     },
     {0, 1, 1}},
    {"VeryLongLines",
     [](const fs::path& root) {
         const std::string comment = ";" + std::string(LongLine, 'c') + "\r\n";
         const std::string blanks(LongLine, ' ');
         const std::string other = std::string(LongLine, 'k') + "=" + std::string(LongLine, 'v') + "\r\n";
         return settingsFileWith(
             root, comment + Section + "\r\n" + other + "Veloria=" + blanks + "0" + blanks + "\r\n",
             comment + Section + "\r\n" + other + "Veloria=" + blanks + "-1" + blanks + "\r\n" + Girl1 +
                 "=1\r\n" + Girl2 + "=-1\r\n");
     },
     {0, 1, 1}},
    {"NulInsideTheSectionName",
     [](const fs::path& root) {
         const std::string bytes = "[Screen Saver\0.Veloria]\r\nVeloria=0\r\n"s;
         return settingsFileWith(root, bytes, bytes + Section + "\r\n" + okLines("\r\n"));
     },
     {1, 1, 1}},
    {"NoSettingsFolderYet",
     [](const fs::path& root) {
         return savedIn(configHomeAt(root), "config/veloria/Control.ini", Section + "\r\n" + okLines("\r\n"));
     },
     {1, 1, 1}},
    {"SettingsFolderIsAFile",
     [](const fs::path& root) {
         writeFile(root / "config/veloria", "not a folder");
         return nothingSaved(configHomeAt(root));
     },
     {1, 1, 1}},
    {"SettingsFolderIsReadOnly",
     [](const fs::path& root) {
         writeFile(root / "config/veloria/Control.ini", Section + "\r\nVeloria=0\r\n");
         chmod((root / "config/veloria").c_str(), 0555);
         return nothingSaved(configHomeAt(root));
     },
     {0, 1, 1}},
    {"SettingsFileIsReadOnly",
     [](const fs::path& root) {
         writeFile(root / "config/veloria/Control.ini", Section + "\r\nVeloria=0\r\n");
         chmod((root / "config/veloria/Control.ini").c_str(), 0444);
         return nothingSaved(configHomeAt(root));
     },
     {0, 1, 1}},
    {"SettingsFolderIsADanglingLink",
     [](const fs::path& root) {
         fs::create_directories(root / "config");
         fs::create_symlink(root / "gone", root / "config/veloria");
         return nothingSaved(configHomeAt(root));
     },
     {1, 1, 1}},
    {"SettingsFileIsADanglingLinkIntoAnExistingFolder",
     [](const fs::path& root) {
         fs::create_directories(root / "config/veloria");
         fs::create_directories(root / "dotfiles");
         fs::create_symlink("../../dotfiles/veloria.ini", root / "config/veloria/Control.ini");
         return savedIn(configHomeAt(root), "dotfiles/veloria.ini", Section + "\r\n" + okLines("\r\n"));
     },
     {1, 1, 1}},
    {"SettingsFileIsADanglingLinkIntoAMissingFolder",
     [](const fs::path& root) {
         fs::create_directories(root / "config/veloria");
         fs::create_symlink(root / "gone/veloria.ini", root / "config/veloria/Control.ini");
         return nothingSaved(configHomeAt(root));
     },
     {1, 1, 1}},
    {"SettingsFileIsALoopOfLinks",
     [](const fs::path& root) {
         fs::create_directories(root / "config/veloria");
         fs::create_symlink("loop.ini", root / "config/veloria/Control.ini");
         fs::create_symlink("Control.ini", root / "config/veloria/loop.ini");
         return nothingSaved(configHomeAt(root));
     },
     {1, 1, 1}},
    {"ConfigHomeUnsetUsesHome",
     [](const fs::path& root) {
         writeFile(root / "home/.config/veloria/Control.ini", Section + "\r\nVeloria=0\r\n");
         writeFile(root / "config/veloria/Control.ini", Section + "\r\nVeloria=5\r\n"); // not looked at
         return savedIn({{"HOME", root / "home"}, {"XDG_RUNTIME_DIR", root / "run"}},
                        "home/.config/veloria/Control.ini", Section + "\r\n" + okLines("\r\n"));
     },
     {0, 1, 1}},
    {"ConfigHomeRelativeIsIgnored",
     [](const fs::path& root) {
         return savedIn(
             {{"HOME", root / "home"}, {"XDG_CONFIG_HOME", "config"}, {"XDG_RUNTIME_DIR", root / "run"}},
             "home/.config/veloria/Control.ini", Section + "\r\n" + okLines("\r\n"));
     },
     {1, 1, 1}},
    {"ConfigHomeLongerThanAPath",
     [](const fs::path& root) {
         Layout layout = nothingSaved(configHomeAt(root));
         layout.environment["XDG_CONFIG_HOME"] = "/" + std::string(5000, 'x');
         return layout;
     },
     {1, 1, 1}},
    {"HomeAndConfigHomeUnsetAndNoHomeFolder",
     [](const fs::path& root) {
         // The password database names the home; nobody's does not exist, so nothing can be saved.
         Layout layout = nothingSaved({{"XDG_RUNTIME_DIR", root / "run"}});
         layout.rootOnly = true; // elsewhere the password database names the tester's own home
         return layout;
     },
     {1, 1, 1}},
    {"HomeRelativeCountsAsUnset",
     [](const fs::path& root) {
         // Taken as it stands, "home" would put the settings under whatever folder the saver started in.
         Layout layout = nothingSaved({{"HOME", "home"}, {"XDG_RUNTIME_DIR", root / "run"}});
         layout.rootOnly = true; // elsewhere the password database names the tester's own home
         return layout;
     },
     {1, 1, 1}},
    {"RuntimeFolderMissing",
     [](const fs::path& root) {
         Layout layout =
             settingsFileWith(root, Section + "\r\nVeloria=0\r\n",
                              Section + "\r\nVeloria=-1\r\n" + Girl1 + "=1\r\n" + Girl2 + "=-1\r\n");
         layout.environment["XDG_RUNTIME_DIR"] = root / "no-such-run";
         return layout;
     },
     {0, 1, 1}},
    {"RuntimeFolderOfAnotherUser",
     [](const fs::path& root) {
         Layout layout = settingsFileWith(root, "", Section + "\r\n" + okLines("\r\n"));
         fs::create_directories(root / "theirs");
         chmod((root / "theirs").c_str(), 0700);
         layout.environment["XDG_RUNTIME_DIR"] = root / "theirs";
         layout.foreign.push_back(root / "theirs");
         layout.rootOnly = true;
         return layout;
     },
     {1, 1, 1}},
    {"RuntimeFolderUnsetAndTheOneInTmpTakenByAnother",
     [](const fs::path& root) {
         Layout layout = settingsFileWith(root, "", Section + "\r\n" + okLines("\r\n"));
         layout.environment.erase("XDG_RUNTIME_DIR");
         layout.rootOnly = true;
         layout.takenInTmp = lockFolder(nullptr, Nobody);
         return layout;
     },
     {1, 1, 1}},
};

// One start and one OK, as the program runs them, in a child with the case's environment and user.
struct Outcome {
    bool started = false;
    Switches read{};
    bool ranToTheEnd = false;
};

// It starts in `root`, so that a path taken relative to the working folder lands where the test looks.
Outcome runAsUser(const fs::path& root, const Environment& environment, std::optional<uid_t> user) {
    int report[2];
    if (pipe(report) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(report[0]);
        alarm(60);
        if (chdir(root.c_str()) != 0)
            _exit(2);
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
            unsetenv(name);
        for (const auto& [name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        if (user && (setgid(*user) != 0 || setuid(*user) != 0))
            _exit(2);
        Outcome run;
        run.started = InstanceLock().tryAcquire();
        // The test platform's profile functions on the folder the real platform would use.
        TestPlatform platform(settingsFilePath(SettingsFileName).parent_path());
        const SaverSettings settings = ReadSwitches(platform);
        run.read = {settings.AllowVeloria, settings.AllowGirl1, settings.AllowGirl2};
        for (std::size_t i = 0; i < Keys.size(); ++i)
            WriteSwitch(platform, Keys[i], OkTexts[i]);
        run.ranToTheEnd = true;
        (void)!write(report[1], &run, sizeof run);
        _exit(0);
    }
    close(report[1]);
    Outcome run;
    const bool reported = read(report[0], &run, sizeof run) == sizeof run;
    close(report[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return reported && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? run : Outcome{};
}

void handOver(const fs::path& root, uid_t user, const std::vector<fs::path>& foreign) {
    lchown(root.c_str(), user, user);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (std::find(foreign.begin(), foreign.end(), entry.path()) == foreign.end())
            lchown(entry.path().c_str(), user, user);
}

// Removes a folder made outside the test's own when the test ends, however it ends.
struct FolderGuard {
    explicit FolderGuard(fs::path folder) : path(std::move(folder)) {}
    ~FolderGuard() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

class HostileSettingsTest : public ::testing::TestWithParam<HostileCase> {
protected:
    TempFolder m_temp{"hostile-settings"};
    const fs::path& m_root = m_temp.path();
};

// None crashes or hangs, the saver always starts, the start reads what Windows would, and OK either saves
// exactly its three values, every other byte of the file kept, or changes nothing anywhere.
TEST_P(HostileSettingsTest, StartsReadsAndSavesOrChangesNothing) {
    const HostileCase& c = GetParam();
    fs::create_directory(m_root / "run", m_root);
    chmod((m_root / "run").c_str(), 0700);
    const Layout layout = c.prepare(m_root);
    std::optional<uid_t> user;
    if (geteuid() == 0) {
        user = Nobody;
        chmod(m_root.c_str(), 0755);
        handOver(m_root, Nobody, layout.foreign);
    } else if (layout.rootOnly) {
        GTEST_SKIP() << "needs to run as another user";
    }
    std::optional<FolderGuard> taken;
    if (!layout.takenInTmp.empty()) {
        if (mkdir(layout.takenInTmp.c_str(), 0700) != 0)
            GTEST_SKIP() << layout.takenInTmp << " is there already";
        taken.emplace(layout.takenInTmp);
    }
    Tree expected = snapshot(m_root);
    const auto runtime = layout.environment.find("XDG_RUNTIME_DIR");
    if (runtime != layout.environment.end() && runtime->second == m_root / "run")
        expected["run/veloria.lock"] = ""; // the lock of the run

    const Outcome run = runAsUser(m_root, layout.environment, user);
    ASSERT_TRUE(run.ranToTheEnd) << "the start and OK ran to their end";
    EXPECT_TRUE(run.started) << "a broken lock folder never keeps the saver from starting";
    EXPECT_EQ(run.read, c.read);

    if (layout.settingsFile) {
        expected[*layout.settingsFile] = layout.saved;
        for (fs::path folder = fs::path(*layout.settingsFile).parent_path(); !folder.empty();
             folder = folder.parent_path())
            expected.try_emplace(folder, "folder 700"); // created private
    }
    if (taken) {
        EXPECT_TRUE(fs::is_empty(taken->path)) << "nothing was made in another user's folder";
    }
    const Tree after = snapshot(m_root);
    EXPECT_EQ(after.size(), expected.size()) << "no file or folder came or went beyond the saved file";
    for (const auto& [path, content] : expected) {
        const auto found = after.find(path);
        ASSERT_NE(found, after.end()) << path << " is gone";
        EXPECT_TRUE(found->second == content) << path << " changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileSettingsTest, ::testing::ValuesIn(hostileCases),
                         [](const ::testing::TestParamInfo<HostileCase>& c) {
                             return std::string(c.param.name);
                         });

} // namespace
} // namespace veloria::test
