/*
 * Adds the skip-task-bar and skip-pager atoms to a window's _NET_WM_STATE list by reading the
 * list, appending what is missing and writing it back whole. Server replies are held in ReplyPtr,
 * so they are freed on every path.
 */
#include "platform/xcb/TaskBarState.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace veloria {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// Costs one round trip per name. The 0 lets the server create a name it does not know yet, so
// XCB_ATOM_NONE means that the request failed.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace

void keepOutOfTaskBar(void* xcbConnection, std::uint32_t window) {
    auto* connection = static_cast<xcb_connection_t*>(xcbConnection);
    const auto id = static_cast<xcb_window_t>(window);
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t wanted[] = {internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 internAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};

    std::vector<xcb_atom_t> states;
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr));
    // A missing property answers with type none and format 0, which leaves states empty. At format
    // 32 value_len counts atoms, not bytes.
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        states.assign(atoms, atoms + reply->value_len);
    }
    // A list {A, skip-taskbar} becomes {A, skip-taskbar, skip-pager}; a second call finds both and
    // writes the same list again.
    for (const xcb_atom_t atom : wanted) {
        if (atom != xcb_atom_t{XCB_ATOM_NONE} &&
            std::find(states.begin(), states.end(), atom) == states.end())
            states.push_back(atom);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

} // namespace veloria
