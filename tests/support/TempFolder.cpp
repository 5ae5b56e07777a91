/*
 * Creates uniquely named folders that are deleted with their owner, and runs checks in a forked
 * child whose exit status carries the bool back.
 */
#include "tests/support/TempFolder.h"

#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace veloria::test {

namespace {

constexpr unsigned HangLimitSeconds = 10;

} // namespace

TempFolder::TempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp overwrites the six X characters in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

TempFolder::~TempFolder() {
    // A test may have taken rights away inside; give them back so everything can go.
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_path, error))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(m_path, error);
}

bool inChild(const std::function<bool()>& body) {
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        // SIGALRM kills a hung child by default; WIFEXITED is then false and the caller gets
        // false.
        alarm(HangLimitSeconds);
        // Skips the exit handlers and static destructors copied from the parent.
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace veloria::test
