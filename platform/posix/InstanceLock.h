#pragma once

#include <filesystem>
#include <optional>
#include <sys/types.h>

namespace veloria {

// Keeps the program to one running instance per user: an exclusive flock on "veloria.lock" in the
// user's runtime folder. The kernel drops the lock when the holder ends, crashed or not.
class InstanceLock {
public:
    // The lock lives in $XDG_RUNTIME_DIR, or in a private /tmp/veloria-<uid> when that is unset.
    InstanceLock() = default;
    // The lock lives in `folder`, which must exist.
    explicit InstanceLock(std::filesystem::path folder);

    // True when no other instance holds the lock; this process then holds it until it ends. False only
    // when another instance holds it.
    bool tryAcquire();

private:
    std::optional<std::filesystem::path> m_folder;
    int m_fd = -1;
};

// The folder the lock lives in: `runtimeDir` when it is an absolute path, else /tmp/veloria-<uid>.
std::filesystem::path lockFolder(const char* runtimeDir, uid_t uid);

// Creates `folder` (mode 0700) if it is missing; true when it is then a real folder, not a link, owned by
// `owner` and writable by no one else.
bool ensurePrivateFolder(const std::filesystem::path& folder, uid_t owner);

} // namespace veloria
