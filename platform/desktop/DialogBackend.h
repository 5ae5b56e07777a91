#pragma once

#include "toolkit/NativeWindow.h"
#include "toolkit/Platform.h"

#include <memory>
#include <optional>

namespace veloria {

class Application;
class Form;

// What the dialog module (the Qt side, loaded only when a dialog is first shown) does for the platform.
class DialogBackend {
public:
    virtual ~DialogBackend() = default;

    // The real window of a dialog form, hidden; it shows the form's controls as they stand now.
    virtual std::unique_ptr<NativeWindow> createWindow(Form& form) = 0;
    // Hands the window system's pending input to app without waiting.
    virtual void pollInput(Application& app) = 0;
    // Sleeps in the window system's own wait until its input arrives, timeout passes (none: no limit) or
    // watchFd (when not -1) becomes readable; hands any input to app.
    virtual void waitForInput(Application& app, std::optional<Millis> timeout, int watchFd) = 0;
    // Blanks the pointer over the dialog windows, or shows it again.
    virtual void setCursorHidden(bool hidden) = 0;
};

// The module's one entry point, looked up by this name: a backend for the program at programPath.
using CreateDialogBackend = DialogBackend* (*)(const char* programPath);
inline constexpr const char* CreateDialogBackendSymbol = "veloria_create_dialog_backend";
inline constexpr const char* DialogModuleFileName = "veloria-qt.so";

} // namespace veloria
