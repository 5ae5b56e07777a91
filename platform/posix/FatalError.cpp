#include "platform/posix/FatalError.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace veloria {

void exitWithMessage(std::string_view program, std::string_view message) {
    std::string line(program);
    line += ": ";
    line += message;
    line += '\n';
    // One write, so the line arrives whole even when others write to the same stream.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
    std::_Exit(1);
}

} // namespace veloria
