#pragma once

#include "platform/qt/QtDialogBackend.h"
#include "tests/support/TestPlatform.h"

#include <cstdlib>

namespace veloria::test {

// The test platform with its windows, input and waits on the Qt backend, as the program's platform has
// them once a dialog shows; clock, settings file and the rest stay the test platform's.
class QtTestPlatform : public TestPlatform {
public:
    // Qt starts with the first window, on its offscreen window system: the tests need no display.
    explicit QtTestPlatform(std::filesystem::path settingsFolder = std::filesystem::temp_directory_path())
        : TestPlatform(std::move(settingsFolder)) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("XDG_RUNTIME_DIR", std::filesystem::temp_directory_path().c_str(), 0);
    }

    std::unique_ptr<NativeWindow> createWindow(Form& form) override { return backend.createWindow(form); }
    void pollInput(Application& app) override {
        backend.pollInput(app);
        TestPlatform::pollInput(app);
    }

    QtDialogBackend backend{"veloria-test"};
};

} // namespace veloria::test
