#pragma once

#include "platform/xcb/XConnection.h"

#include <optional>

namespace veloria {

// Device pixels that a frame adds around a window.
struct FrameAddition {
    int width = 0;
    int height = 0;
};

// The question to the running window manager of what its frame will add around a fixed dialog (no
// minimise or maximise box), asked for an unmapped window. It is asked as soon as the display opens and
// answered when the dialog first wants to know, so that a saver that only loads its dialog hidden, long
// after the start, never waits for the answer.
class DialogFrameQuery {
public:
    // Sends the question, when the manager takes such questions; waits for nothing.
    explicit DialogFrameQuery(XConnection& x);
    ~DialogFrameQuery();
    DialogFrameQuery(const DialogFrameQuery&) = delete;
    DialogFrameQuery& operator=(const DialogFrameQuery&) = delete;

    // The answer: nothing when no manager takes the question or none answers within a short while.
    FrameAddition answer();

private:
    XConnection& m_x;
    xcb_window_t m_probe = XCB_NONE;
    std::optional<FrameAddition> m_answer;
};

} // namespace veloria
