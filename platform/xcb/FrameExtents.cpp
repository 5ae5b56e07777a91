/*
 * Finds out how much a window manager's frame adds to a dialog, without showing one. The
 * constructor creates an unmapped probe window and sends the request; answer() later reads the
 * property the manager sets on that probe, waiting briefly if it is not there yet. m_probe tells
 * whether a question is open, and m_answer keeps the result, so the wait happens at most once.
 */
#include "platform/xcb/FrameExtents.h"

#include <algorithm>
#include <cstring>

namespace veloria {

namespace {

// A manager that takes the question answers at once; one that does not answer soon gets no more waiting.
constexpr std::chrono::milliseconds AnswerLimit{200};

bool supports(XConnection& x, xcb_atom_t wanted) {
    // The property arrives as raw bytes in a string, so each atom is copied out with memcpy
    // instead of read through a cast pointer. An incomplete atom at the end is ignored.
    const std::string list = readProperty(x.get(), x.screen().root, x.atoms().netSupported, XCB_ATOM_ATOM);
    for (std::size_t at = 0; at + sizeof(xcb_atom_t) <= list.size(); at += sizeof(xcb_atom_t)) {
        xcb_atom_t atom = XCB_NONE;
        std::memcpy(&atom, list.data() + at, sizeof atom);
        if (atom == wanted)
            return true;
    }
    return false;
}

// An unmapped window that asks for a dialog's frame: title bar, border and close box only.
xcb_window_t makeProbe(XConnection& x) {
    xcb_connection_t* c = x.get();
    const xcb_window_t probe = xcb_generate_id(c);
    // Without this mask the server would not report the property change that answer() waits for.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, x.screen().root, 0, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, x.screen().root_visual, XCB_CW_EVENT_MASK, &events);
    const xcb_atom_t type = x.atoms().netWmWindowTypeDialog;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, probe, x.atoms().netWmWindowType, XCB_ATOM_ATOM, 32, 1,
                        &type);
    // Motif hints: functions move and close; decorations border, title and menu.
    const std::uint32_t motif[5] = {1 | 2, 4 | 32, 2 | 8 | 16, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, probe, x.atoms().motifWmHints, x.atoms().motifWmHints, 32,
                        5, motif);
    return probe;
}

} // namespace

DialogFrameQuery::DialogFrameQuery(XConnection& x) : m_x(x) {
    // Returning here leaves m_probe at XCB_NONE, which makes answer() give a zero frame without
    // waiting.
    if (x.atoms().netRequestFrameExtents == XCB_NONE || !supports(x, x.atoms().netRequestFrameExtents))
        return;
    m_probe = makeProbe(x);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = m_probe;
    request.type = x.atoms().netRequestFrameExtents;
    // The request goes to the root window with the substructure masks because that is where a
    // window manager listens.
    xcb_send_event(x.get(), 0, x.screen().root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    // Without the flush the request could sit in xcb's buffer, and the manager would not start on
    // it until something else was sent.
    xcb_flush(x.get());
}

DialogFrameQuery::~DialogFrameQuery() {
    if (m_probe != XCB_NONE)
        xcb_destroy_window(m_x.get(), m_probe);
}

FrameAddition DialogFrameQuery::answer() {
    if (m_answer)
        return *m_answer;
    if (m_probe == XCB_NONE)
        return *(m_answer = FrameAddition{});
    xcb_connection_t* c = m_x.get();
    const xcb_atom_t extentsAtom = m_x.atoms().netFrameExtents;
    std::string extents = readProperty(c, m_probe, extentsAtom, XCB_ATOM_CARDINAL);
    if (extents.empty()) {
        // Not answered yet: the manager sets the property, and the change is reported, after this read.
        m_x.waitFor(
            [&](const xcb_generic_event_t& event) {
                if ((event.response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
                    return false;
                const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
                return notify.window == m_probe && notify.atom == extentsAtom;
            },
            AnswerLimit);
        // Read again whether the wait succeeded or ran out; if the property is still missing,
        // extents stays empty and the frame stays zero.
        extents = readProperty(c, m_probe, extentsAtom, XCB_ATOM_CARDINAL);
    }
    FrameAddition frame;
    if (extents.size() >= 4 * sizeof(std::uint32_t)) {
        std::uint32_t sides[4] = {}; // left, right, top, bottom
        std::memcpy(sides, extents.data(), sizeof sides);
        constexpr std::uint32_t Sane = 1000;
        // One side of 1000 or more rejects the whole answer. Otherwise opposite sides are added:
        // 4, 4, 30, 4 gives a width of 8 and a height of 34.
        if (std::all_of(std::begin(sides), std::end(sides), [](std::uint32_t side) { return side < Sane; }))
            frame = {static_cast<int>(sides[0] + sides[1]), static_cast<int>(sides[2] + sides[3])};
    }
    xcb_destroy_window(c, m_probe);
    // Clearing the id keeps the destructor from destroying the probe a second time.
    m_probe = XCB_NONE;
    m_answer = frame;
    return frame;
}

} // namespace veloria
