#pragma once

#include "platform/desktop/DialogBackend.h"

#include <filesystem>
#include <memory>
#include <string>

namespace veloria {

// The dialog module's place: beside the running program (found through /proc/self/exe), never in the
// working folder or anywhere an environment variable names, so that no outside input can choose the code
// the program loads.
std::filesystem::path dialogModulePath();

// Loads the dialog module and makes its backend for the program at programPath; on failure ends the
// program with one line on standard error, naming program.
std::unique_ptr<DialogBackend> loadDialogModule(const std::string& program, const std::string& programPath);

} // namespace veloria
