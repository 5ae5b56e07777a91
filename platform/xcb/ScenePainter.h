#pragma once

#include "platform/xcb/XConnection.h"
#include "toolkit/Geometry.h"

#include <cstdint>
#include <vector>

namespace veloria {

class Compositor;

// Puts composed pixels on a window through one small buffer shared with the server (MIT-SHM), or in plain
// requests when the server has no MIT-SHM. A large area is composed and sent in slabs, so the buffer
// stays small whatever the screen's size. The buffer is used as a ring: a slab goes after the one before,
// and only when the ring is full does the painter make sure the server has read it all (one round trip),
// so no completion event wakes the program after every paint.
class ScenePainter {
public:
    ScenePainter(XConnection& x, xcb_window_t window);
    ~ScenePainter();
    ScenePainter(const ScenePainter&) = delete;
    ScenePainter& operator=(const ScenePainter&) = delete;

    // Composes each area (device pixels of the window) and puts it on the window.
    void paint(Compositor& compositor, const std::vector<PixelRect>& areas);

private:
    bool attachSharedMemory();
    // Room for count pixels that the server is not reading; waits for the server when the ring is full.
    std::uint32_t* reserve(std::size_t count);
    void put(const PixelRect& slab, std::uint32_t* pixels);

    XConnection& m_x;
    xcb_window_t m_window;
    xcb_gcontext_t m_gc;
    bool m_swapBytes;
    std::uint32_t m_segment = 0;
    std::uint32_t* m_shared = nullptr;
    std::vector<std::uint32_t> m_plain;
    std::size_t m_capacity = 0; // pixels
    std::size_t m_used = 0;     // pixels of the ring handed out since the server last read it all
};

} // namespace veloria
