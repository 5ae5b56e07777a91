// The settings file as a user meets it: the start's three reads and OK's three writes, each write replacing
// the file on disk (with its fsync), on the file OK leaves and on a 100 MB file with the section at its end.
#include "platform/posix/ProfileFile.h"
#include "shell/SettingsFile.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using veloria::ProfileFile;

constexpr std::array<std::string_view, 3> Keys{veloria::KeyVeloria, veloria::KeyGirl1, veloria::KeyGirl2};
constexpr std::int64_t HugeSize = 100 << 20;

// A file in a fresh folder under the temporary folder, holding `otherBytes` of other settings first.
class SettingsOnDisk {
public:
    explicit SettingsOnDisk(std::int64_t otherBytes) {
        std::string pattern = (fs::temp_directory_path() / "veloria-bench-XXXXXX").string();
        m_folder = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
        std::string bytes = "[Desktop]\r\n";
        const std::string line = "; " + std::string(76, 'x') + "\r\n";
        while (static_cast<std::int64_t>(bytes.size()) < otherBytes)
            bytes += line;
        bytes += "[" + std::string(veloria::SettingsSection) + "]\r\nVeloria=1\r\n";
        std::ofstream(file(), std::ios::binary) << bytes;
    }
    ~SettingsOnDisk() {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    fs::path file() const { return m_folder / std::string(veloria::SettingsFileName); }

private:
    fs::path m_folder;
};

void BM_StartReadsThreeSwitches(benchmark::State& state) {
    const SettingsOnDisk settings(state.range(0));
    const ProfileFile file(settings.file());
    for (auto _ : state)
        for (const std::string_view key : Keys)
            benchmark::DoNotOptimize(file.readInt(veloria::SettingsSection, key, 1));
    state.SetBytesProcessed(state.iterations() * 3 *
                            static_cast<std::int64_t>(fs::file_size(settings.file())));
}
BENCHMARK(BM_StartReadsThreeSwitches)->Arg(0)->Arg(HugeSize)->Unit(benchmark::kMillisecond);

void BM_OkWritesThreeSwitches(benchmark::State& state) {
    const SettingsOnDisk settings(state.range(0));
    const ProfileFile file(settings.file());
    int round = 0;
    for (auto _ : state) {
        const std::string_view text = ++round % 2 == 0 ? "1" : "-1";
        for (const std::string_view key : Keys)
            benchmark::DoNotOptimize(file.writeString(veloria::SettingsSection, key, text));
    }
}
BENCHMARK(BM_OkWritesThreeSwitches)->Arg(0)->Arg(HugeSize)->Unit(benchmark::kMillisecond);

} // namespace
