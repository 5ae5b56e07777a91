#pragma once

#include <string_view>

namespace veloria {

// Ends the program at once with exit status 1 after one line on standard error: "program: message".
// For what the program cannot run without (a display, its dialog module), never for ordinary input.
[[noreturn]] void exitWithMessage(std::string_view program, std::string_view message);

} // namespace veloria
