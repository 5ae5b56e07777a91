// Other programs on the display, for the end-to-end tests of the scene window:
//   veloria-test-xclient panel RAISE_AFTER_MS  a dock across the top that asks to stay on top, and raises
//                                              itself above everything once that long has passed
//   veloria-test-xclient keys                  a window that takes the focus and prints every key it gets
//   veloria-test-xclient close WINDOW          asks WINDOW to close (WM_DELETE_WINDOW), as a task bar would
//   veloria-test-xclient frame-ready            waits (up to 10 s) until the window manager answers a request
//                                              for a window's frame extents: until then it is not yet at work
// panel and keys print "window ID" once they show, and run until they are killed.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>

namespace {

constexpr std::uint32_t PanelColour = 0xFE01FE;
constexpr std::uint32_t WindowColour = 0x01FE01;

// Asks the server for the atom and creates it if the name is new there. Each call waits for a
// reply; a failed one gives XCB_NONE.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return result;
}

// Replaces the whole property with a list of one atom, so an earlier value does not survive.
void setAtoms(xcb_connection_t* c, xcb_window_t w, const char* property, const char* value) {
    const xcb_atom_t v = atom(c, value);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, property), XCB_ATOM_ATOM, 32, 1, &v);
}

// Paints the whole window whatever part was exposed. The server handles requests in order, so the
// context can be freed right after the fill is queued.
void fill(xcb_connection_t* c, xcb_window_t w, std::uint32_t colour, std::uint16_t width,
          std::uint16_t height) {
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, w, XCB_GC_FOREGROUND, &colour);
    const xcb_rectangle_t all{0, 0, width, height};
    xcb_poly_fill_rectangle(c, w, gc, 1, &all);
    xcb_free_gc(c, gc);
}

// Creates the window without mapping it, so that the caller can set properties before a window
// manager sees it.
xcb_window_t makeWindow(xcb_connection_t* c, const xcb_screen_t& screen, std::int16_t x, std::int16_t y,
                        std::uint16_t width, std::uint16_t height, std::uint32_t colour) {
    const xcb_window_t w = xcb_generate_id(c);
    // The values must stand in the order of their mask bits: back pixel first, then event mask.
    // The structure events bring the map notice that run() waits for.
    const std::uint32_t values[] = {colour, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_KEY_PRESS |
                                                XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen.root, x, y, width, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    return w;
}

// Maps the window and serves its events. It returns only when the connection fails, with 1 as the
// exit code.
int run(xcb_connection_t* c, xcb_window_t w, std::uint32_t colour, std::uint16_t width, std::uint16_t height,
        bool takeFocus, int raiseAfterMs) {
    xcb_map_window(c, w);
    xcb_flush(c);
    const auto start = std::chrono::steady_clock::now();
    // A negative delay counts as already raised, so the keys window never raises itself.
    bool raised = raiseAfterMs < 0;
    bool announced = false;
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            // The top bit marks an event that another client sent; without the mask such an event
            // would match no case.
            switch (event->response_type & 0x7F) {
            case XCB_EXPOSE:
                fill(c, w, colour, width, height);
                break;
            case XCB_MAP_NOTIFY:
                // The focus is taken only now because the server refuses it to a window that is
                // not viewable.
                if (takeFocus)
                    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, w, XCB_CURRENT_TIME);
                // A window can be mapped more than once, but its ID is printed only the first
                // time.
                if (!announced)
                    std::printf("window %u\n", w);
                announced = true;
                break;
            case XCB_KEY_PRESS:
                std::printf("key %u\n", reinterpret_cast<xcb_key_press_event_t*>(event)->detail);
                break;
            default:
                break;
            }
            // Output to a file or pipe is buffered and the program ends by being killed, so an
            // unflushed line would be lost.
            std::fflush(stdout);
            std::free(event);
        }
        // A broken connection yields no more events, so it has to be asked about here or the loop
        // would go on forever.
        if (xcb_connection_has_error(c))
            return 1;
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (!raised && elapsed >= std::chrono::milliseconds(raiseAfterMs)) {
            const std::uint32_t above = XCB_STACK_MODE_ABOVE;
            xcb_configure_window(c, w, XCB_CONFIG_WINDOW_STACK_MODE, &above);
            raised = true;
        }
        // Requests wait in a buffer on this side; without the flush they could stay there through
        // the sleep.
        xcb_flush(c);
        pollfd entry{xcb_get_file_descriptor(c), POLLIN, 0};
        // An event ends the wait early. The 20 ms limit makes the loop look at the clock again, so
        // the raise comes at most about that much late.
        poll(&entry, 1, 20);
    }
}

} // namespace

int main(int argc, char** argv) {
    // With no argument the mode is empty, matches nothing below and ends at the usage text.
    const std::string mode = argc > 1 ? argv[1] : "";
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 2;
    const xcb_screen_t& screen = *xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (mode == "panel" && argc > 2) {
        const std::uint16_t height = 40;
        const xcb_window_t w = makeWindow(c, screen, 0, 0, screen.width_in_pixels, height, PanelColour);
        // The type and state are set before run() maps the window, since a window manager reads
        // them when the window appears.
        setAtoms(c, w, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DOCK");
        setAtoms(c, w, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE");
        // The order is left, right, top, bottom, so this reserves 40 pixels along the top.
        const std::uint32_t strut[4] = {0, 0, height, 0};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4,
                            strut);
        return run(c, w, PanelColour, screen.width_in_pixels, height, false, std::atoi(argv[2]));
    }
    if (mode == "keys") {
        const xcb_window_t w = makeWindow(c, screen, 100, 100, 400, 300, WindowColour);
        return run(c, w, WindowColour, 400, 300, true, -1);
    }
    if (mode == "close" && argc > 2) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        // Base 0 accepts both the decimal IDs that xdotool prints and hexadecimal ones with 0x.
        message.window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
        message.type = atom(c, "WM_PROTOCOLS");
        message.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        // With an empty event mask the server delivers the message to the client that created the
        // window.
        const auto sent = xcb_send_event_checked(c, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                                                 reinterpret_cast<const char*>(&message));
        // The check waits for the server's verdict, so the message has been handled before the
        // disconnect, and a window that does not exist gives exit code 1.
        xcb_generic_error_t* error = xcb_request_check(c, sent);
        if (error)
            std::fprintf(stderr, "cannot send to window %u: error %d\n", message.window, error->error_code);
        std::free(error);
        xcb_disconnect(c);
        return error ? 1 : 0;
    }
    if (mode == "frame-ready") {
        // This window is never mapped. It exists so that the manager has something to write the
        // extents on, and its property changes are the only events asked for.
        const xcb_window_t w = xcb_generate_id(c);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen.root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual, XCB_CW_EVENT_MASK, &events);
        const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = w;
        request.type = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            // Sent again on each round, because a request made before the manager listens is lost.
            // These masks on the root window are how a window manager receives such messages.
            xcb_send_event(c, 0, screen.root,
                           XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                           reinterpret_cast<const char*>(&request));
            xcb_flush(c);
            pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
            if (poll(&fd, 1, 100) > 0) {
                while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
                    // The answer is the manager setting the extents property on the window. It is
                    // read before the event is freed.
                    const bool answer =
                        (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
                        reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == extents;
                    std::free(event);
                    if (answer) {
                        xcb_disconnect(c);
                        return 0;
                    }
                }
            }
        }
        xcb_disconnect(c);
        return 1;
    }
    std::fprintf(stderr, "usage: %s panel RAISE_AFTER_MS | keys | close WINDOW | frame-ready\n", argv[0]);
    return 2;
}
