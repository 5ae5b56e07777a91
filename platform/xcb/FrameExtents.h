#pragma once

#include "platform/xcb/XConnection.h"

namespace veloria {

// Device pixels that a frame adds around a window.
struct FrameAddition {
    int width = 0;
    int height = 0;
};

// What the running window manager's frame will add around a fixed dialog (no minimise or maximise box),
// asked of the manager for an unmapped window; nothing when no manager answers such requests.
FrameAddition queryDialogFrame(XConnection& x);

} // namespace veloria
