#pragma once

#include "toolkit/Geometry.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace veloria {

class Form;
class NativeWindow;
class DialogFrameQuery;
class XConnection;

// The program's connection to the X server, opened when first needed: a run that shows nothing never
// touches the display. Every call that needs the server opens it, and ends the program with one line on
// standard error when no server answers; so does losing the connection later.
class XDisplay {
public:
    using Clock = std::chrono::steady_clock;

    // program: the name the error lines begin with.
    explicit XDisplay(std::string program);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool isOpen() const { return m_x != nullptr; }
    void open();
    // The connection's file descriptor, -1 while it is not open.
    int fd() const;

    // Device pixels per logical pixel: 2 or more on a high-density screen (Xft.dpi 144 and up).
    int scale();
    // The screen's size in logical pixels.
    int screenWidth();
    int screenHeight();
    // What the window manager's frame adds around a dialog, in twips; nothing without a manager.
    TwipsSize dialogFrame();

    // The full-screen scene window for a borderless form, hidden.
    std::unique_ptr<NativeWindow> createSceneWindow(Form& form);
    // Blanks the pointer over the scene windows, or shows it again.
    void setCursorHidden(bool hidden);

    // True when events have already been read and wait to be handled: a wait must not sleep then.
    bool hasPendingEvents();
    // Handles every event that has arrived and paints what it exposed; never waits. readSocket: false right
    // after wait(), which has read all there was.
    void dispatchEvents(bool readSocket = true);
    // Sleeps until the server sends something or until `until` (nothing: no limit), and reads what came.
    void wait(std::optional<Clock::time_point> until);
    // Gives up the grabs and sends everything still buffered; for the program's end.
    void finish();

private:
    std::string m_program;
    std::unique_ptr<XConnection> m_x;
    std::unique_ptr<DialogFrameQuery> m_dialogFrameQuery; // asked of the window manager once, at the open
    std::optional<TwipsSize> m_dialogFrame;
    bool m_cursorHidden = false;
};

} // namespace veloria
