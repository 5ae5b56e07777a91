#pragma once

#include "platform/qt/QtDialogBackend.h"
#include "tests/support/TestPlatform.h"

namespace veloria::test {

// The test platform with its windows, input and waits on the Qt backend, as the program's platform has
// them once a dialog shows; clock, settings file and the rest stay the test platform's.
class QtTestPlatform : public TestPlatform {
public:
    explicit QtTestPlatform(std::filesystem::path settingsFolder = std::filesystem::temp_directory_path())
        : TestPlatform(std::move(settingsFolder)) {}

    std::unique_ptr<NativeWindow> createWindow(Form& form) override { return backend.createWindow(form); }
    void pollInput(Application& app) override {
        backend.pollInput(app);
        TestPlatform::pollInput(app);
    }

    QtDialogBackend backend{"veloria-test"};
};

} // namespace veloria::test
