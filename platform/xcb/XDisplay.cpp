/*
 * Puts a lazily opened XConnection behind an interface without xcb types. Calls that need an
 * answer from the server go through open first, while fd, setCursorHidden, hasPendingEvents and
 * finish work without a connection and do not create one. Sizes leave here in logical units,
 * divided by the connection's scale.
 */
#include "platform/xcb/XDisplay.h"

#include "platform/xcb/FrameExtents.h"
#include "platform/xcb/SceneWindow.h"
#include "platform/xcb/XConnection.h"

namespace veloria {

XDisplay::XDisplay(std::string program) : m_program(std::move(program)) {}

// Defined here because unique_ptr needs the complete types to delete its members, and the header
// only declares them.
XDisplay::~XDisplay() = default;

void XDisplay::open() {
    if (m_x)
        return;
    m_x = std::make_unique<XConnection>(m_program);
    // The pointer may have been hidden before the connection existed, so the remembered state is
    // passed on now.
    m_x->setCursorHidden(m_cursorHidden);
    m_dialogFrameQuery = std::make_unique<DialogFrameQuery>(*m_x);
}

int XDisplay::fd() const {
    return m_x ? xcb_get_file_descriptor(m_x->get()) : -1;
}

int XDisplay::scale() {
    open();
    return m_x->scale();
}

int XDisplay::screenWidth() {
    open();
    return m_x->screen().width_in_pixels / m_x->scale();
}

int XDisplay::screenHeight() {
    open();
    return m_x->screen().height_in_pixels / m_x->scale();
}

TwipsSize XDisplay::dialogFrame() {
    open();
    if (!m_dialogFrame) {
        // Asked once and then kept in m_dialogFrame. At scale 2, a frame adding 8 device pixels
        // counts as 4 logical pixels, which are then turned into twips.
        const FrameAddition frame = m_dialogFrameQuery->answer();
        // Logical pixels, as the dialog counts them.
        m_dialogFrame = TwipsSize{frame.width / m_x->scale() * TwipsPerPixel,
                                  frame.height / m_x->scale() * TwipsPerPixel};
    }
    return *m_dialogFrame;
}

std::unique_ptr<NativeWindow> XDisplay::createSceneWindow(Form& form) {
    open();
    return std::make_unique<SceneWindow>(*m_x, form);
}

void XDisplay::setCursorHidden(bool hidden) {
    m_cursorHidden = hidden;
    if (m_x)
        m_x->setCursorHidden(hidden);
}

bool XDisplay::hasPendingEvents() {
    return m_x && m_x->hasPendingEvents();
}

void XDisplay::dispatchEvents(bool readSocket) {
    if (m_x)
        m_x->dispatch(readSocket);
}

void XDisplay::wait(std::optional<Clock::time_point> until) {
    if (m_x)
        m_x->wait(until);
}

void XDisplay::finish() {
    if (!m_x)
        return;
    xcb_ungrab_keyboard(m_x->get(), XCB_CURRENT_TIME);
    xcb_ungrab_pointer(m_x->get(), XCB_CURRENT_TIME);
    xcb_flush(m_x->get());
}

} // namespace veloria
