#include "platform/posix/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace veloria {
namespace {

constexpr std::string_view kLockFileName = "veloria.lock";
constexpr std::string_view kFallbackFolderPrefix = "/tmp/veloria-";
constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kLockFileMode = 0600;
constexpr mode_t kForeignWriteBits = S_IWGRP | S_IWOTH;

bool isAbsolutePath(const char* text) {
    return text != nullptr && std::filesystem::path(text).is_absolute();
}

enum class LockResult { Held, HeldElsewhere, Unavailable };

// O_NOFOLLOW refuses a link planted at the lock path; O_NONBLOCK keeps a planted FIFO from hanging the
// open; the descriptor stays open, and out of child programs, for the life of the process.
LockResult lockIn(const std::filesystem::path& folder, int& fd) {
    const std::filesystem::path path = folder / kLockFileName;
    fd = open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, kLockFileMode);
    if (fd < 0) {
        return LockResult::Unavailable;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        fd = -1;
        return LockResult::Unavailable;
    }
    int result = 0;
    do {
        result = flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        return LockResult::Held;
    }
    const bool heldElsewhere = errno == EWOULDBLOCK;
    close(fd);
    fd = -1;
    return heldElsewhere ? LockResult::HeldElsewhere : LockResult::Unavailable;
}

} // namespace

InstanceLock::InstanceLock(std::filesystem::path folder) : m_folder(std::move(folder)) {}

bool InstanceLock::tryAcquire() {
    if (m_fd >= 0) {
        return true;
    }
    std::filesystem::path folder;
    if (m_folder) {
        folder = *m_folder;
    } else {
        const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
        folder = lockFolder(runtimeDir, geteuid());
        if (!isAbsolutePath(runtimeDir) && !ensurePrivateFolder(folder, geteuid())) {
            return true; // a shared /tmp where the private folder is not ours: run unguarded
        }
    }
    // A lock that cannot be set up at all (unwritable folder, planted link) counts as "no other
    // instance": the saver still runs, it only loses the single-instance guard.
    return lockIn(folder, m_fd) != LockResult::HeldElsewhere;
}

std::filesystem::path lockFolder(const char* runtimeDir, uid_t uid) {
    if (isAbsolutePath(runtimeDir)) {
        return runtimeDir;
    }
    return std::string(kFallbackFolderPrefix) + std::to_string(uid);
}

bool ensurePrivateFolder(const std::filesystem::path& folder, uid_t owner) {
    if (mkdir(folder.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat status {};
    return lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == owner &&
           (status.st_mode & kForeignWriteBits) == 0;
}

} // namespace veloria
