#include "platform/posix/ProfileFile.h"

#include "platform/posix/ProfileText.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace veloria {
namespace {

constexpr mode_t kNewFileMode = 0600;
constexpr mode_t kNewFolderMode = 0700;
constexpr mode_t kPermissionBits = 0777;
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr int kMaxLinkHops = 40; // as many as the kernel follows

enum class ReadResult { Read, Missing, Failed };

bool readAll(int fd, std::string& bytes) {
    std::string chunk(kReadChunk, '\0');
    for (;;) {
        const ssize_t count = read(fd, chunk.data(), chunk.size());
        if (count == 0) {
            return true;
        }
        // An interrupted read matches none of the branches, so the loop simply tries again.
        if (count < 0 && errno != EINTR) {
            return false;
        }
        if (count > 0) {
            bytes.append(chunk.data(), static_cast<std::size_t>(count));
        }
    }
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno != EINTR) {
            return false;
        }
        // A write may accept just part of the bytes; the rest goes out on the next turn.
        if (count > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
    }
    return true;
}

// Only a regular file is read; O_NONBLOCK keeps a FIFO planted at the path from hanging the caller.
ReadResult readWhole(const std::filesystem::path& path, std::string& bytes, mode_t& mode) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // The two outcomes must stay apart: writeString starts a new file when the old one is
        // missing, but gives up when it exists and cannot be read, since its other keys would be
        // lost. On Missing, the caller's mode is left untouched.
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    }
    struct stat status {};
    const bool ok = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && readAll(fd, bytes);
    close(fd);
    mode = status.st_mode & kPermissionBits;
    return ok ? ReadResult::Read : ReadResult::Failed;
}

bool makeFolders(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const std::filesystem::path& part : folder) {
        partial /= part;
        // Tries every prefix in turn, for "/a/b" first "/", then "/a", then "/a/b"; those that
        // exist report EEXIST and are passed over. An empty path succeeds without creating
        // anything.
        if (mkdir(partial.c_str(), kNewFolderMode) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

// A settings file kept elsewhere through a symbolic link stays there: the link is followed, also to a
// target that does not exist yet, and never replaced. A loop of links is left as it is; writing then fails.
std::filesystem::path followLinks(std::filesystem::path path, bool& linked) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) {
            return path;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
        linked = true;
    }
    return path;
}

// Flushes the folder entry, so that the rename survives a power loss. Failure is ignored because
// the new file is already in place.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Readers see the old file or the new one, never a part: the new bytes go to a temporary file that is
// renamed over the old one only once it is complete on disk.
bool replaceAtomically(const std::filesystem::path& target, std::string_view bytes, mode_t mode) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    // The temporary file shares the target's folder because rename cannot cross file systems.
    // mkostemp replaces the X's in this string, so it then holds the real name.
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // mkostemp creates the file with mode 0600, so the wanted mode is set here. The fsync must
    // precede the rename, or a crash could leave the target's name on incomplete data.
    bool ok = writeAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    // close stands first so that it runs even after an earlier failure.
    ok = close(fd) == 0 && ok;
    if (!ok || rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

bool isWritable(const std::filesystem::path& path) {
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

ProfileFile::ProfileFile(std::filesystem::path path) : m_path(std::move(path)) {}

std::int32_t ProfileFile::readInt(std::string_view section, std::string_view key,
                                  std::int32_t defaultValue) const {
    if (!m_path.is_absolute())
        return defaultValue;
    std::string bytes;
    mode_t mode = 0;
    if (readWhole(m_path, bytes, mode) != ReadResult::Read) {
        return defaultValue;
    }
    const std::optional<std::string_view> value = ProfileText(bytes).value(section, key);
    return value && !value->empty() ? parseProfileInt(*value) : defaultValue;
}

bool ProfileFile::writeString(std::string_view section, std::string_view key, std::string_view value) const {
    // A line break in any of them would split the line and corrupt the file.
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) {
        return false;
    }
    // A relative place would be wherever the program happened to start: no settings are kept there.
    if (!m_path.is_absolute()) {
        return false;
    }
    bool linked = false;
    const std::filesystem::path target = followLinks(m_path, linked);
    std::string bytes;
    mode_t mode = kNewFileMode;
    const ReadResult old = readWhole(target, bytes, mode);
    // A file the user made read-only keeps its values: replacing it through the folder would bypass that.
    if (old == ReadResult::Failed || (old == ReadResult::Read && !isWritable(target))) {
        return false;
    }
    // Missing folders are made for our own place only, never at the far end of a link.
    if (old == ReadResult::Missing && !linked && !makeFolders(target.parent_path())) {
        return false;
    }
    return replaceAtomically(target, ProfileText(bytes).withValue(section, key, value), mode);
}

} // namespace veloria
