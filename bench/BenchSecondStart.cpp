// How fast starts end while a saver runs: this process holds the one-instance lock, as a running saver
// does, and the real program is started many times at once with "/s"; each must see the lock and end.
// Such a start never opens the display, so no X server is needed.
#include "platform/posix/InstanceLock.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

class RunningSaver {
public:
    RunningSaver() {
        std::string pattern = (fs::temp_directory_path() / "veloria-bench-XXXXXX").string();
        m_folder = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
        setenv("XDG_RUNTIME_DIR", m_folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
        unsetenv("DISPLAY");
        m_held = veloria::InstanceLock(m_folder).tryAcquire();
    }
    ~RunningSaver() {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    bool isHeld() const { return m_held; }

private:
    fs::path m_folder;
    bool m_held = false;
};

void BM_StartsWhileASaverRuns(benchmark::State& state) {
    const RunningSaver saver;
    if (!saver.isHeld()) {
        state.SkipWithError("could not hold the lock");
        return;
    }
    const auto starts = static_cast<std::size_t>(state.range(0));
    char program[] = VELORIA_BINARY;
    char mode[] = "/s";
    char* argv[] = {program, mode, nullptr};
    int failures = 0;
    for (auto _ : state) {
        std::vector<pid_t> pids(starts);
        for (pid_t& pid : pids)
            failures += posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0;
        for (const pid_t pid : pids) {
            int status = 0;
            failures += waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        }
    }
    if (failures > 0)
        state.SkipWithError("a start failed or did not end with 0");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(starts));
}
// Time is wall time from the first spawn until the last start has ended.
BENCHMARK(BM_StartsWhileASaverRuns)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
