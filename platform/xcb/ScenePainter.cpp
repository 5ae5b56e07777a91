/*
 * Composes areas of a window in slabs and sends them to the X server. paint() cuts each area into
 * slabs, reserve() finds room for one, the Compositor fills it and put() sends it. With shared
 * memory the server reads the pixels some time after the request, so m_unread counts slabs it may
 * still be reading and m_used marks where the next one goes. Without it, one plain buffer is
 * reused for each slab.
 */
#include "platform/xcb/ScenePainter.h"

#include "toolkit/Compositor.h"

#include <xcb/shm.h>

#include <algorithm>
#include <sys/mman.h>
#include <unistd.h>

namespace veloria {

namespace {

// 1 MiB: a seabed band at 1920 pixels goes in two slabs, the whole screen at 3840x2160 in 32.
constexpr std::size_t BufferPixels = 256 * 1024;
// After this long without the server's word the buffer is taken back all the same.
constexpr std::chrono::milliseconds ReadLimit{1000};
constexpr std::size_t RequestHeaderBytes = 32;

} // namespace

// Pixels are composed in the host's byte order, so they need swapping only when the server's image
// order differs from it.
ScenePainter::ScenePainter(XConnection& x, xcb_window_t window)
    : m_x(x), m_window(window), m_gc(xcb_generate_id(x.get())),
      m_swapBytes((xcb_get_setup(x.get())->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) !=
                  (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__)) {
    xcb_create_gc(x.get(), m_gc, window, 0, nullptr);
    if (!attachSharedMemory()) {
        const std::size_t requestPixels =
            (std::size_t{xcb_get_maximum_request_length(x.get())} * 4 - RequestHeaderBytes) / 4;
        m_capacity = std::min(BufferPixels, requestPixels);
        m_plain.resize(m_capacity);
    }
}

ScenePainter::~ScenePainter() {
    if (m_shared) {
        xcb_shm_detach(m_x.get(), m_segment);
        munmap(m_shared, m_capacity * 4);
    }
    xcb_free_gc(m_x.get(), m_gc);
}

// Each failure returns false with m_shared still null, which is what sends the other methods down
// the plain path.
bool ScenePainter::attachSharedMemory() {
    if (!m_x.shmEventBase())
        return false;
    const int fd = memfd_create("veloria-scene", MFD_CLOEXEC);
    if (fd < 0)
        return false;
    void* memory = MAP_FAILED;
    // The new memory file is empty; touching a mapping beyond the end of its file would raise
    // SIGBUS, so it gets its size first.
    if (ftruncate(fd, static_cast<off_t>(BufferPixels * 4)) == 0)
        memory = mmap(nullptr, BufferPixels * 4, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        // The descriptor is closed by hand only on this path; once it is passed to the attach
        // request it belongs to xcb.
        close(fd);
        return false;
    }
    m_segment = xcb_generate_id(m_x.get());
    // xcb sends the descriptor and closes it; the mapping keeps the memory.
    const xcb_void_cookie_t cookie = xcb_shm_attach_fd_checked(m_x.get(), m_segment, fd, 1);
    // Waits for the server's verdict, because it may refuse the segment even though it has the
    // extension.
    const ReplyPtr<xcb_generic_error_t> error(xcb_request_check(m_x.get(), cookie));
    if (error) {
        munmap(memory, BufferPixels * 4);
        return false;
    }
    m_shared = static_cast<std::uint32_t*>(memory);
    m_capacity = BufferPixels;
    return true;
}

bool ScenePainter::isCompletion(const xcb_generic_event_t& event) const {
    if (!m_x.shmEventBase() || (event.response_type & 0x7F) != *m_x.shmEventBase() + XCB_SHM_COMPLETION)
        return false;
    return reinterpret_cast<const xcb_shm_completion_event_t&>(event).drawable == m_window;
}

void ScenePainter::handleEvent(const xcb_generic_event_t& event) {
    // A completion that comes after reserve() has given up waiting may find the count at zero
    // already; the test keeps it from going below.
    if (isCompletion(event) && m_unread > 0)
        --m_unread;
}

std::uint32_t* ScenePainter::reserve(std::size_t count) {
    if (!m_shared)
        return m_plain.data(); // a plain request has copied its pixels by the time it returns
    // Example: 1920 pixels wide, a slab is 136 rows or 261120 pixels. A second one would need
    // 522240 of the 262144 there are, so it waits for the first to be read.
    if (m_unread > 0 && m_used + count > m_capacity) {
        while (m_unread > 0) {
            if (!m_x.waitFor([this](const xcb_generic_event_t& e) { return isCompletion(e); }, ReadLimit))
                break;
            --m_unread;
        }
        m_unread = 0;
    }
    // With nothing left unread, the next slab can start at the front again.
    if (m_unread == 0)
        m_used = 0;
    std::uint32_t* room = m_shared + m_used;
    m_used += count;
    return room;
}

void ScenePainter::put(const PixelRect& slab, std::uint32_t* pixels) {
    const std::size_t count = static_cast<std::size_t>(slab.width) * static_cast<std::size_t>(slab.height);
    // The swap is done in place, so the buffer no longer holds host-order pixels afterwards;
    // paint() composes each slab afresh.
    if (m_swapBytes)
        std::transform(pixels, pixels + count, pixels, [](std::uint32_t p) { return __builtin_bswap32(p); });
    const auto width = static_cast<std::uint16_t>(slab.width);
    const auto height = static_cast<std::uint16_t>(slab.height);
    const auto x = static_cast<std::int16_t>(slab.left);
    const auto y = static_cast<std::int16_t>(slab.top);
    const std::uint8_t depth = m_x.screen().root_depth;
    if (m_shared) {
        // The server addresses the segment in bytes from its start, so pixels must be a pointer
        // that reserve() returned.
        const auto offset = static_cast<std::uint32_t>((pixels - m_shared) * 4);
        // The 1 after the format asks the server for a completion event once it has read the slab;
        // m_unread counts those still due.
        xcb_shm_put_image(m_x.get(), m_window, m_gc, width, height, 0, 0, width, height, x, y, depth,
                          XCB_IMAGE_FORMAT_Z_PIXMAP, 1, m_segment, offset);
        ++m_unread;
    } else {
        xcb_put_image(m_x.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, m_gc, width, height, x, y, 0, depth,
                      static_cast<std::uint32_t>(count * 4), reinterpret_cast<const std::uint8_t*>(pixels));
    }
}

void ScenePainter::paint(Compositor& compositor, const std::vector<PixelRect>& areas) {
    for (const PixelRect& area : areas) {
        // Areas must have a width above zero because of this division. At 3840 pixels 262144 /
        // 3840 gives 68 rows, so 2160 rows take 31 full slabs and a last one of 52.
        const int rowsPerSlab =
            static_cast<int>(std::max<std::size_t>(1, m_capacity / static_cast<std::size_t>(area.width)));
        for (int top = area.top; top < area.top + area.height; top += rowsPerSlab) {
            const PixelRect slab{area.left, top, area.width,
                                 std::min(rowsPerSlab, area.top + area.height - top)};
            std::uint32_t* pixels =
                reserve(static_cast<std::size_t>(slab.width) * static_cast<std::size_t>(slab.height));
            compositor.compose(slab, pixels, slab.width);
            put(slab, pixels);
        }
    }
}

} // namespace veloria
