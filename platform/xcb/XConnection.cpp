/*
 * Opens the X connection, reads the screen, atoms, scale and MIT-SHM support once, then runs the
 * event flow. Events go from the socket into the queue m_held, and dispatch hands them from there
 * to the registered targets. wait sleeps until there is something to do, while waitFor picks one
 * event out of the stream and leaves the others queued in order. A broken connection ends the
 * program through check.
 */
#include "platform/xcb/XConnection.h"

#include "platform/posix/FatalError.h"
#include "platform/xcb/DisplayScale.h"

#include <xcb/shm.h>

#include <algorithm>
#include <cerrno>
#include <poll.h>

namespace veloria {

namespace {

using Clock = std::chrono::steady_clock;

// Serves the error message only, since xcb_connect reads DISPLAY itself. An empty value counts as
// not set.
std::string displayName() {
    const char* name = std::getenv("DISPLAY");
    return name && *name ? name : "";
}

// Sleeps until fd is readable or until passes; a signal only cuts the sleep short.
void sleepOn(int fd, std::optional<Clock::time_point> until) {
    timespec timeout{};
    timespec* limit = nullptr;
    if (until) {
        // A deadline already past becomes zero, because ppoll rejects a negative timeout. With 1.5
        // s left, ns is 1,500,000,000 and the timeout becomes 1 s plus 500,000,000 ns.
        const auto left = std::max(Clock::duration::zero(), *until - Clock::now());
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        timeout = {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
        limit = &timeout;
    }
    pollfd entry{fd, POLLIN, 0};
    ppoll(&entry, 1, limit, nullptr);
}

} // namespace

std::string readProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    // The length is counted in units of four bytes, so this caps a read at 4 MiB.
    constexpr std::uint32_t MaxWords = 1 << 20;
    const auto cookie = xcb_get_property(c, 0, window, property, type, 0, MaxWords);
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    // Type none means the property does not exist. If it exists with another type than asked for,
    // the server sends no bytes and the result is empty too.
    if (!reply || reply->type == XCB_NONE)
        return {};
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    return std::string(bytes, static_cast<std::size_t>(std::max(0, length)));
}

XConnection::XConnection(std::string program) : m_program(std::move(program)) {
    int screenNumber = 0;
    m_c = xcb_connect(nullptr, &screenNumber);
    // xcb_connect does not return null on failure but a connection object in an error state, which
    // still has to be released with xcb_disconnect.
    if (xcb_connection_has_error(m_c)) {
        xcb_disconnect(m_c);
        const std::string name = displayName();
        exitWithMessage(m_program, name.empty() ? "cannot open the X display: DISPLAY is not set"
                                                : "cannot open the X display \"" + name + "\"");
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_c));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    m_screen = screens.data;
    if (!m_screen)
        exitWithMessage(m_program, "the X display has no screen");

    const char* names[] = {"WM_PROTOCOLS",
                           "WM_DELETE_WINDOW",
                           "_NET_WM_PID",
                           "_NET_WM_NAME",
                           "UTF8_STRING",
                           "_NET_SUPPORTED",
                           "_NET_REQUEST_FRAME_EXTENTS",
                           "_NET_FRAME_EXTENTS",
                           "_NET_WM_WINDOW_TYPE",
                           "_NET_WM_WINDOW_TYPE_DIALOG",
                           "_MOTIF_WM_HINTS"};
    // Entry i receives the atom of names[i], so both lists must keep the same order and length.
    xcb_atom_t* targets[] = {&m_atoms.wmProtocols,
                             &m_atoms.wmDeleteWindow,
                             &m_atoms.netWmPid,
                             &m_atoms.netWmName,
                             &m_atoms.utf8String,
                             &m_atoms.netSupported,
                             &m_atoms.netRequestFrameExtents,
                             &m_atoms.netFrameExtents,
                             &m_atoms.netWmWindowType,
                             &m_atoms.netWmWindowTypeDialog,
                             &m_atoms.motifWmHints};
    // All requests first, then all replies: one round trip.
    xcb_intern_atom_cookie_t cookies[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i)
        cookies[i] = xcb_intern_atom(
            m_c, 0, static_cast<std::uint16_t>(std::char_traits<char>::length(names[i])), names[i]);
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(m_c, cookies[i], nullptr));
        *targets[i] = reply ? reply->atom : XCB_NONE;
    }
    readScale();
    queryShm();
    // On a broken connection the replies above come back null and look like absent atoms or a
    // missing extension; this check ends the program before anyone uses such values.
    check();
}

XConnection::~XConnection() {
    xcb_disconnect(m_c);
}

void XConnection::readScale() {
    const std::string resources =
        readProperty(m_c, m_screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING);
    m_scale = scaleForDpi(xftDpi(resources));
}

void XConnection::queryShm() {
    // This reply belongs to the connection's own cache and must not be freed, hence a plain
    // pointer instead of ReplyPtr.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(m_c, &xcb_shm_id);
    if (!extension || !extension->present)
        return;
    const ReplyPtr<xcb_shm_query_version_reply_t> version(
        xcb_shm_query_version_reply(m_c, xcb_shm_query_version(m_c), nullptr));
    // Segments are handed over as file descriptors, which needs 1.2.
    if (version &&
        (version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 2)))
        m_shmEventBase = extension->first_event;
}

void XConnection::lost() const {
    exitWithMessage(m_program, "lost the connection to the X server");
}

void XConnection::check() const {
    if (xcb_connection_has_error(m_c))
        lost();
}

void XConnection::addTarget(XEventTarget& target) {
    m_targets.push_back(&target);
}

// Targets are kept as bare addresses and not owned, so a target has to be removed before it is
// destroyed.
void XConnection::removeTarget(XEventTarget& target) {
    std::erase(m_targets, &target);
}

// xcb_poll_for_event returns null both when nothing is left and when the connection has failed;
// check tells the two apart.
void XConnection::readArrived() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_c))
        m_held.emplace_back(event);
    check();
}

// Every target sees every event; nothing is sorted by window here. An event leaves the queue
// before its handlers run, so a waitFor called from a handler cannot find it again, and whatever
// that waitFor queues is still handled in this same loop. afterEvents runs once per round, after
// the last event, and the flush then sends the requests the targets made.
void XConnection::dispatch() {
    readArrived();
    while (!m_held.empty()) {
        const EventPtr event = std::move(m_held.front());
        m_held.pop_front();
        for (XEventTarget* target : m_targets)
            target->handleEvent(*event);
    }
    for (XEventTarget* target : m_targets)
        target->afterEvents();
    xcb_flush(m_c);
    check();
}

// Returns at once when events are already queued. Otherwise the earliest time wins: with until 500
// ms away and one window asking for 200 ms, the sleep lasts at most 200 ms.
void XConnection::wait(std::optional<Clock::time_point> until) {
    readArrived();
    if (!m_held.empty())
        return;
    for (const XEventTarget* target : m_targets) {
        const auto wake = target->nextWakeUp();
        if (wake && (!until || *wake < *until))
            until = wake;
    }
    // Buffered requests must go out before the sleep, or the server could not answer them and
    // nothing would wake the program.
    xcb_flush(m_c);
    sleepOn(xcb_get_file_descriptor(m_c), until);
    readArrived();
}

EventPtr XConnection::waitFor(const std::function<bool(const xcb_generic_event_t&)>& wanted,
                              std::chrono::milliseconds limit) {
    // An earlier read may already have queued the wanted event, in which case the socket would
    // never deliver it again.
    const auto held =
        std::find_if(m_held.begin(), m_held.end(), [&](const EventPtr& e) { return wanted(*e); });
    if (held != m_held.end()) {
        EventPtr event = std::move(*held);
        m_held.erase(held);
        return event;
    }
    // Fixed once, so a stream of unwanted events cannot stretch the limit.
    const auto until = Clock::now() + limit;
    xcb_flush(m_c);
    for (;;) {
        while (xcb_generic_event_t* arrived = xcb_poll_for_event(m_c)) {
            EventPtr event(arrived);
            if (wanted(*event))
                return event;
            m_held.push_back(std::move(event));
        }
        check();
        // Tested after the queue is drained, so even a limit of zero looks at what has already
        // arrived.
        if (Clock::now() >= until)
            return nullptr;
        sleepOn(xcb_get_file_descriptor(m_c), until);
    }
}

xcb_cursor_t XConnection::blankCursor() {
    if (m_blankCursor != XCB_NONE)
        return m_blankCursor;
    const xcb_pixmap_t shape = xcb_generate_id(m_c);
    xcb_create_pixmap(m_c, 1, shape, m_screen->root, 1, 1);
    // A cleared mask: every pixel of the shape is transparent.
    const xcb_gcontext_t gc = xcb_generate_id(m_c);
    const std::uint32_t clear = 0;
    // A new pixmap has undefined contents, so its single pixel is cleared explicitly before it
    // serves as the mask.
    xcb_create_gc(m_c, gc, shape, XCB_GC_FOREGROUND, &clear);
    const xcb_rectangle_t all{0, 0, 1, 1};
    xcb_poly_fill_rectangle(m_c, shape, gc, 1, &all);
    m_blankCursor = xcb_generate_id(m_c);
    xcb_create_cursor(m_c, m_blankCursor, shape, shape, 0, 0, 0, 0, 0, 0, 0, 0);
    // The server keeps what the cursor needs, so the context and the pixmap can go at once. The
    // cursor itself stays cached for later calls.
    xcb_free_gc(m_c, gc);
    xcb_free_pixmap(m_c, shape);
    return m_blankCursor;
}

// Only targets registered now are told; one added later has to look at isCursorHidden.
void XConnection::setCursorHidden(bool hidden) {
    m_cursorHidden = hidden;
    for (XEventTarget* target : m_targets)
        target->applyCursor(hidden);
}

} // namespace veloria
