/*
 * Finds the dialog module beside the running executable, loads it and has its entry point make the
 * backend. exitWithMessage does not return, so each step can rely on the one before it.
 */
#include "platform/desktop/DialogModule.h"

#include "platform/posix/FatalError.h"

#include <dlfcn.h>

namespace veloria {

std::filesystem::path dialogModulePath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.is_absolute())
        return {};
    return program.parent_path() / DialogModuleFileName;
}

std::unique_ptr<DialogBackend> loadDialogModule(const std::string& program, const std::string& programPath) {
    const std::filesystem::path path = dialogModulePath();
    if (path.empty())
        exitWithMessage(program, "cannot find the program's own folder to load the settings dialog from");
    // Never unloaded: Qt keeps state that must outlive every window.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves the module's functions during dlopen, so a missing one is reported here,
    // not at a later call.
    if (!module)
        exitWithMessage(program, "cannot load the settings dialog: " + std::string(dlerror()));
    auto* create = reinterpret_cast<CreateDialogBackend>(dlsym(module, CreateDialogBackendSymbol));
    if (!create)
        exitWithMessage(program, "cannot load the settings dialog: " + path.string() + " is not its module");
    // The entry point returns a raw pointer; the caller owns it from here.
    return std::unique_ptr<DialogBackend>(create(programPath.c_str()));
}

} // namespace veloria
