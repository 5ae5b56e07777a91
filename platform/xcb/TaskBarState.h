#pragma once

#include <cstdint>

namespace veloria {

// Asks the window manager to keep the top-level window out of the task bar and the pager, keeping the other
// states it has. connection is the xcb connection of whoever owns the window (no xcb type here, so that
// callers outside this folder need no xcb header). Call it before each time the window is mapped.
void keepOutOfTaskBar(void* connection, std::uint32_t window);

} // namespace veloria
