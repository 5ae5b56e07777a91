#pragma once

#include "platform/desktop/DialogBackend.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>
#include <string>

namespace veloria {

// The dialog windows on Qt 6 Widgets: real widgets, Qt's input and Qt's own wait.
class QtDialogBackend : public DialogBackend {
public:
    // programPath: the program's own path, the only argument Qt sees.
    explicit QtDialogBackend(std::string programPath);
    ~QtDialogBackend() override;

    std::unique_ptr<NativeWindow> createWindow(Form& form) override;
    void pollInput(Application& app) override;
    void waitForInput(Application& app, std::optional<Millis> timeout, int watchFd) override;
    void setCursorHidden(bool hidden) override;

private:
    // Qt starts only when a window is first needed.
    void ensureWindowSystem();
    void applyCursor();
    void watch(int fd);

    std::string m_programPath;
    char* m_qtArgv[2] = {nullptr, nullptr};
    int m_qtArgc = 1;
    std::unique_ptr<QApplication> m_qt;
    std::unique_ptr<QTimer> m_wake;
    std::unique_ptr<QSocketNotifier> m_watch;
    bool m_cursorWanted = false;
    bool m_cursorHidden = false;
};

} // namespace veloria
