#pragma once

// Inside platform/xcb only: the one place that holds xcb types.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veloria {

struct FreeEvent {
    void operator()(void* event) const { std::free(event); }
};
using EventPtr = std::unique_ptr<xcb_generic_event_t, FreeEvent>;
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeEvent>;

// A window of ours that takes the events the server sends.
class XEventTarget {
public:
    virtual ~XEventTarget() = default;
    virtual void handleEvent(const xcb_generic_event_t& event) = 0;
    // Work the window has left after a round of events (painting what was exposed, retrying a grab).
    virtual void afterEvents() = 0;
    // When the window wants to run afterEvents again although no event came.
    virtual std::optional<std::chrono::steady_clock::time_point> nextWakeUp() const = 0;
    // The pointer is to be blank over the window, or shown again.
    virtual void applyCursor(bool hidden) = 0;
};

struct Atoms {
    xcb_atom_t wmProtocols = XCB_NONE;
    xcb_atom_t wmDeleteWindow = XCB_NONE;
    xcb_atom_t netWmPid = XCB_NONE;
    xcb_atom_t netWmName = XCB_NONE;
    xcb_atom_t utf8String = XCB_NONE;
    xcb_atom_t netSupported = XCB_NONE;
    xcb_atom_t netRequestFrameExtents = XCB_NONE;
    xcb_atom_t netFrameExtents = XCB_NONE;
    xcb_atom_t netWmWindowType = XCB_NONE;
    xcb_atom_t netWmWindowTypeDialog = XCB_NONE;
    xcb_atom_t motifWmHints = XCB_NONE;
};

// An open connection with what the program reads from the server once: the screen, the atoms, the scale
// and whether MIT-SHM is there.
class XConnection {
public:
    // Connects to $DISPLAY; ends the program with one line naming program when that fails.
    XConnection(std::string program);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    xcb_connection_t* get() const { return m_c; }
    const xcb_screen_t& screen() const { return *m_screen; }
    const Atoms& atoms() const { return m_atoms; }
    int scale() const { return m_scale; }
    const std::string& program() const { return m_program; }
    // The first event code of MIT-SHM, or nothing when the server lacks MIT-SHM 1.2 (file descriptors).
    std::optional<std::uint8_t> shmEventBase() const { return m_shmEventBase; }

    // Ends the program with one line on standard error: the server went away.
    [[noreturn]] void lost() const;
    // Ends the program when the connection has broken.
    void check() const;

    void addTarget(XEventTarget& target);
    void removeTarget(XEventTarget& target);

    bool hasPendingEvents() const { return !m_held.empty(); }
    // Handles every event that has arrived, then lets each window finish its round.
    void dispatch();
    // Sleeps until the server sends something, `until` passes or a window wants to wake up.
    void wait(std::optional<std::chrono::steady_clock::time_point> until);
    // Waits up to limit for an event that wanted accepts, keeping every other event for dispatch.
    EventPtr waitFor(const std::function<bool(const xcb_generic_event_t&)>& wanted,
                     std::chrono::milliseconds limit);

    // The blank pointer shape, made when first needed.
    xcb_cursor_t blankCursor();
    bool isCursorHidden() const { return m_cursorHidden; }
    void setCursorHidden(bool hidden);

private:
    void readScale();
    void queryShm();
    // Moves what has arrived on the socket into m_held.
    void readArrived();

    std::string m_program;
    xcb_connection_t* m_c = nullptr;
    const xcb_screen_t* m_screen = nullptr;
    Atoms m_atoms;
    int m_scale = 1;
    std::optional<std::uint8_t> m_shmEventBase;
    std::deque<EventPtr> m_held;
    std::vector<XEventTarget*> m_targets;
    xcb_cursor_t m_blankCursor = XCB_NONE;
    bool m_cursorHidden = false;
};

// A window property read whole: its bytes, empty when it is missing.
std::string readProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type);

} // namespace veloria
