// OK's three writes, in a child process on a real file, killed at random moments: every kill leaves the
// file exactly as one of the states the writes pass through, never torn, empty or missing.
#include "shell/SettingsFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/WriteLeftovers.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace veloria::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int Kills = 300;
constexpr int Calibrations = 5;
constexpr std::size_t OtherSettingsSize = 64u << 10; // long enough that a kill often lands inside a write

struct Write {
    std::string_view key;
    std::string_view text;
};

// The dialog's OK: these keys, in this order.
constexpr std::array<Write, 3> OkWrites{{{KeyVeloria, "-1"}, {KeyGirl1, "1"}, {KeyGirl2, "-1"}}};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string userFile() {
    std::string bytes = "; shared with other programs\r\n[Desktop]\r\n";
    for (int i = 0; bytes.size() < OtherSettingsSize; ++i)
        bytes += "Setting" + std::to_string(i) + "=" + std::string(60, 'v') + "\r\n";
    return bytes + "[Screen Saver.Veloria]\r\nVeloria=1\r\n" + std::string(KeyGirl1) +
           "=-1\r\n[After]\r\nx=y\r\n";
}

// Runs OK's writes in a child and kills it `delay` after it is ready (no delay: lets it end); how long the
// child ran from ready to its end, and whether the kill came first.
struct Child {
    std::chrono::microseconds ran{};
    bool killed = false;
};

Child writeAndKill(const fs::path& folder, std::optional<std::chrono::microseconds> delay) {
    int ready[2];
    if (pipe(ready) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        TestPlatform platform(folder);
        (void)!write(ready[1], "r", 1);
        for (const Write& w : OkWrites)
            WriteSwitch(platform, w.key, w.text);
        _exit(0);
    }
    char byte = 0;
    (void)!read(ready[0], &byte, 1);
    const auto start = Clock::now();
    close(ready[0]);
    close(ready[1]);
    if (delay) {
        std::this_thread::sleep_for(*delay);
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return {std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start), WIFSIGNALED(status)};
}

TEST(InterruptedWritesTest, AKillAtAnyMomentLeavesOneWholeStateOfTheFile) {
    TempFolder temp("interrupted-writes");
    const fs::path file = temp.path() / std::string(SettingsFileName);

    // The states an uninterrupted OK passes through.
    std::vector<std::string> states{userFile()};
    writeFile(file, states[0]);
    TestPlatform platform(temp.path());
    for (const Write& w : OkWrites) {
        WriteSwitch(platform, w.key, w.text);
        states.push_back(readFile(file));
    }
    ASSERT_EQ(states.size(), 4u);
    for (std::size_t i = 1; i < states.size(); ++i)
        ASSERT_NE(states[i], states[i - 1]) << "each write changes the file";

    // How long OK takes in a child, so the kills spread over the whole of it.
    std::vector<std::chrono::microseconds> runs;
    for (int i = 0; i < Calibrations; ++i) {
        writeFile(file, states[0]);
        runs.push_back(writeAndKill(temp.path(), std::nullopt).ran);
        ASSERT_EQ(readFile(file), states[3]);
    }
    std::sort(runs.begin(), runs.end());
    const std::chrono::microseconds okTakes = runs[runs.size() / 2];

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int64_t> delay(0, okTakes.count() * 5 / 4);
    std::array<int, 4> landedIn{};
    int killedMidway = 0;
    for (int i = 0; i < Kills; ++i) {
        writeFile(file, states[0]);
        killedMidway += writeAndKill(temp.path(), std::chrono::microseconds(delay(random))).killed;
        const std::string after = readFile(file);
        const auto found = std::find(states.begin(), states.end(), after);
        ASSERT_NE(found, states.end()) << "kill " << i << " left a file of " << after.size() << " bytes";
        ++landedIn[static_cast<std::size_t>(found - states.begin())];
        for (const std::string& name : namesBesideSettingsFile(temp.path()))
            ASSERT_TRUE(isWriteTemporary(name)) << name;
    }
    RecordProperty("okMicroseconds", static_cast<int>(okTakes.count()));
    RecordProperty("leftTemporaries", static_cast<int>(namesBesideSettingsFile(temp.path()).size()));
    EXPECT_GT(killedMidway, 0) << "some kills landed before the writes were done";
    EXPECT_GT(landedIn[1] + landedIn[2], 0) << "some kills landed between two writes";

    // Temporary files a kill left behind trip up neither a read nor the next OK.
    writeFile(file, states[0]);
    for (const Write& w : OkWrites)
        WriteSwitch(platform, w.key, w.text);
    EXPECT_EQ(readFile(file), states[3]);
    const SaverSettings settings = ReadSwitches(platform);
    EXPECT_EQ(settings.AllowVeloria, -1);
    EXPECT_EQ(settings.AllowGirl1, 1);
    EXPECT_EQ(settings.AllowGirl2, -1);
    std::cout << "OK took " << okTakes.count() << " us; of " << Kills << " kills, " << killedMidway
              << " landed before the end, leaving the file as: old " << landedIn[0] << ", after one write "
              << landedIn[1] << ", after two " << landedIn[2] << ", after three " << landedIn[3] << "; "
              << namesBesideSettingsFile(temp.path()).size() << " temporary files left behind\n";
}

} // namespace
} // namespace veloria::test
