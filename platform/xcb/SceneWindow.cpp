/*
 * Shows a form as a borderless X window that keeps itself on top and holds the keyboard and
 * pointer while visible. X events come in through handleEvent, which posts input to the form's
 * Application and records exposed areas in m_dirty; afterEvents and paintInvalidated then send
 * those areas through the painter. The toolkit's sizes are logical and the window's are device
 * pixels, with m_scale between them. Showing must map the window before grabbing, and hiding
 * resets the exposure state so that painting waits for the next Expose event.
 */
#include "platform/xcb/SceneWindow.h"

#include "platform/posix/FatalError.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/ImageControl.h"

#include <cmath>
#include <unistd.h>

namespace veloria {

namespace {

using Clock = std::chrono::steady_clock;

// While another program holds the keyboard or the pointer (a menu that is open, another saver), the
// scene tries again this often for as long as it shows; input reaches it once the other lets go.
constexpr std::chrono::milliseconds GrabRetry{100};

// The scene is drawn as 32-bit pixels 0xRRGGBB, which a 24-bit true-colour screen takes as they are.
void requireTrueColour(const XConnection& x) {
    // Two things are checked: that pixels of the root depth are stored in 32 bits each, and that
    // the root visual places red, green and blue where 0xRRGGBB has them. Depth alone would not
    // do, since a 24-bit screen may pack its pixels in 3 bytes.
    const xcb_setup_t* setup = xcb_get_setup(x.get());
    bool thirtyTwoBits = false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem > 0; xcb_format_next(&formats))
        thirtyTwoBits |= formats.data->depth == x.screen().root_depth && formats.data->bits_per_pixel == 32;
    bool eightBitsEach = false;
    for (auto depths = xcb_screen_allowed_depths_iterator(&x.screen()); depths.rem > 0;
         xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
             xcb_visualtype_next(&visuals)) {
            const xcb_visualtype_t& v = *visuals.data;
            if (v.visual_id == x.screen().root_visual)
                eightBitsEach = v._class == XCB_VISUAL_CLASS_TRUE_COLOR && v.red_mask == 0xFF0000 &&
                                v.green_mask == 0x00FF00 && v.blue_mask == 0x0000FF;
        }
    }
    if (!thirtyTwoBits || !eightBitsEach)
        exitWithMessage(x.program(), "the X screen is not in 24-bit true colour, which the scene needs");
}

// The window's background is the form's: the server clears what is exposed to it before it asks for paint.
xcb_window_t makeWindow(XConnection& x, const Form& form) {
    // Checked first, so that on an unsuitable screen the program ends before a window is created.
    requireTrueColour(x);
    xcb_connection_t* c = x.get();
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_POINTER_MOTION |
                                 XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    // X reads the values in the order of their mask bits, lowest first: background,
    // override-redirect, events. The 1 sets override-redirect, which keeps the window manager from
    // framing or placing the window; the mask on the background removes its alpha byte.
    const std::uint32_t values[] = {form.design().background & 0xFFFFFF, 1, events};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, x.screen().root, 0, 0, x.screen().width_in_pixels,
                      x.screen().height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, x.screen().root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    return window;
}

// Rounds to whole logical pixels before scaling, so the result is a multiple of scale: 10 logical
// pixels at scale 2 are 20, never 19 or 21.
int toDevice(double twips, int scale) {
    return twipsToPixels(twips) * scale;
}

std::int16_t shiftState(std::uint16_t state) {
    int shift = 0;
    if (state & XCB_MOD_MASK_SHIFT)
        shift |= 1;
    if (state & XCB_MOD_MASK_CONTROL)
        shift |= 2;
    // Modifier 1 is taken for Alt, its usual place in X keyboard maps.
    if (state & XCB_MOD_MASK_1)
        shift |= 4;
    return static_cast<std::int16_t>(shift);
}

// X numbers the middle button 2 and the right one 3, while the toolkit's bits are 2 for right and
// 4 for middle, so the two cross over here.
std::int16_t buttonState(std::uint16_t state) {
    int buttons = 0;
    if (state & XCB_BUTTON_MASK_1)
        buttons |= 1;
    if (state & XCB_BUTTON_MASK_3)
        buttons |= 2;
    if (state & XCB_BUTTON_MASK_2)
        buttons |= 4;
    return static_cast<std::int16_t>(buttons);
}

} // namespace

SceneWindow::SceneWindow(XConnection& x, Form& form)
    : m_x(x), m_form(form), m_window(makeWindow(x, form)),
      m_scale(x.scale()), m_bounds{0, 0, x.screen().width_in_pixels, x.screen().height_in_pixels},
      m_compositor(form, x.scale()), m_painter(x, m_window) {
    setProperties();
    m_x.addTarget(*this);
    // The cursor may have been hidden before this window existed, so the connection's present
    // state is applied at once.
    applyCursor(m_x.isCursorHidden());
}

SceneWindow::~SceneWindow() {
    // Leaves the connection's targets first, so that no event is handed to a window that is being
    // taken down.
    m_x.removeTarget(*this);
    ungrab();
    xcb_destroy_window(m_x.get(), m_window);
    xcb_flush(m_x.get());
}

void SceneWindow::setProperties() {
    xcb_connection_t* c = m_x.get();
    const std::string& caption = m_form.design().caption;
    const auto length = static_cast<std::uint32_t>(caption.size());
    // The caption is set twice: in the old WM_NAME property, and as UTF-8 in the newer one that
    // current window managers and tools prefer.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, length,
                        caption.data());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, m_window, m_x.atoms().netWmName, m_x.atoms().utf8String, 8,
                        length, caption.data());
    // WM_CLASS holds two strings, instance and class, each ended by a zero byte. The zeros are
    // appended as characters because a zero inside a literal would end it early.
    const std::string windowClass = m_x.program() + '\0' + "Veloria" + '\0';
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(windowClass.size()), windowClass.data());
    const auto pid = static_cast<std::uint32_t>(getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, m_window, m_x.atoms().netWmPid, XCB_ATOM_CARDINAL, 32, 1,
                        &pid);
    // Another program may ask the scene to close, as it would ask any window.
    const xcb_atom_t protocols = m_x.atoms().wmDeleteWindow;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, m_window, m_x.atoms().wmProtocols, XCB_ATOM_ATOM, 32, 1,
                        &protocols);
}

// Works on the right and bottom edges instead of the sizes, so that a window reaching the end of
// the screen can be stretched to it.
void SceneWindow::setGeometry(double outerLeft, double outerTop, double innerWidth, double innerHeight) {
    const int screenWidth = m_x.screen().width_in_pixels;
    const int screenHeight = m_x.screen().height_in_pixels;
    const int left = toDevice(outerLeft, m_scale);
    const int top = toDevice(outerTop, m_scale);
    int right = left + toDevice(innerWidth, m_scale);
    int bottom = top + toDevice(innerHeight, m_scale);
    // A window that reaches the screen's last logical pixel covers the device pixels left over beyond it.
    if (right >= screenWidth / m_scale * m_scale)
        right = std::max(right, screenWidth);
    // At scale 2 a screen 1081 pixels high has 540 whole logical pixels, which end at 1080. A
    // bottom of 1080 is moved to 1081, while one of 1078 stays.
    if (bottom >= screenHeight / m_scale * m_scale)
        bottom = std::max(bottom, screenHeight);
    // The bounds start at 0, 0 because painting counts from the window's own corner. The size is
    // at least 1 since X refuses a window of width or height zero.
    m_bounds = {0, 0, std::max(1, right - left), std::max(1, bottom - top)};
    const std::uint32_t values[] = {static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(top),
                                    static_cast<std::uint32_t>(m_bounds.width),
                                    static_cast<std::uint32_t>(m_bounds.height)};
    xcb_configure_window(m_x.get(), m_window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
}

void SceneWindow::setVisible(bool visible) {
    // A repeated call must not map and grab again or throw away areas still waiting to be painted.
    if (visible == m_visible)
        return;
    m_visible = visible;
    if (!visible) {
        ungrab();
        xcb_unmap_window(m_x.get(), m_window);
        // The server does not keep an unmapped window's contents, so areas waiting now are
        // worthless. With m_exposed false, invalidate() ignores changes until the window is
        // exposed again.
        m_exposed = false;
        m_dirty.clear();
        return;
    }
    // Mapping comes before grab() because X refuses a grab for a window that is not viewable. The
    // grab's round trip also sends the map request on its way.
    xcb_map_window(m_x.get(), m_window);
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(m_x.get(), m_window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    grab();
}

// Asks only for what is not held yet, so a retry after getting the keyboard alone asks for the
// pointer alone. Whatever is still missing afterwards sets m_retryGrabAt, which afterEvents() acts
// on.
void SceneWindow::grab() {
    xcb_connection_t* c = m_x.get();
    // Both asked at once, so a retry costs one round trip.
    const auto keyboard = m_keyboardGrabbed ? xcb_grab_keyboard_cookie_t{}
                                            : xcb_grab_keyboard(c, 0, m_window, XCB_CURRENT_TIME,
                                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    const auto pointer = m_pointerGrabbed ? xcb_grab_pointer_cookie_t{}
                                          : xcb_grab_pointer(c, 0, m_window, XCB_EVENT_MASK_POINTER_MOTION,
                                                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                                             XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    // The flag is the same one that decided whether to send, so a reply is fetched only for a
    // request that was made; the empty cookie is never waited on. A missing reply counts as not
    // grabbed.
    if (!m_keyboardGrabbed) {
        const ReplyPtr<xcb_grab_keyboard_reply_t> reply(xcb_grab_keyboard_reply(c, keyboard, nullptr));
        m_keyboardGrabbed = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    }
    if (!m_pointerGrabbed) {
        const ReplyPtr<xcb_grab_pointer_reply_t> reply(xcb_grab_pointer_reply(c, pointer, nullptr));
        m_pointerGrabbed = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    }
    m_x.check();
    if (m_keyboardGrabbed && m_pointerGrabbed)
        m_retryGrabAt.reset();
    else
        m_retryGrabAt = Clock::now() + GrabRetry;
}

// Gives back only what was obtained, and cancels the retry so that afterEvents() does not grab for
// a hidden window.
void SceneWindow::ungrab() {
    if (m_keyboardGrabbed)
        xcb_ungrab_keyboard(m_x.get(), XCB_CURRENT_TIME);
    if (m_pointerGrabbed)
        xcb_ungrab_pointer(m_x.get(), XCB_CURRENT_TIME);
    m_keyboardGrabbed = m_pointerGrabbed = false;
    m_retryGrabAt.reset();
}

void SceneWindow::applyCursor(bool hidden) {
    // XCB_NONE takes the window's own cursor away, and X then shows the parent's, here that of the
    // root window.
    const std::uint32_t cursor = hidden ? m_x.blankCursor() : XCB_NONE;
    xcb_change_window_attributes(m_x.get(), m_window, XCB_CW_CURSOR, &cursor);
}

void SceneWindow::invalidate(const PixelRect& area) {
    // Until the first exposure the whole window is still to be painted.
    if (m_exposed)
        m_dirty.add(scaled(area, m_scale), m_bounds);
}

void SceneWindow::addExposed(const PixelRect& area) {
    // The server has filled the area with the background already: only the images are left to paint.
    for (const ImageControl* image : m_form.images()) {
        if (!image->isDrawn())
            continue;
        // With an image at {20, 20, 40, 40} in device pixels and {0, 0, 30, 30} exposed, only {20,
        // 20, 10, 10} is added. An image outside the exposed area gives an empty rectangle, which
        // add() drops.
        m_dirty.add(intersection(scaled(image->pixelRect(), m_scale), area), m_bounds);
    }
}

// The flush sends the requests now instead of leaving them in xcb's buffer until a later one.
void SceneWindow::paintInvalidated() {
    paint();
    xcb_flush(m_x.get());
}

void SceneWindow::paint() {
    if (m_dirty.isEmpty())
        return;
    // take() also empties the region, so the same areas are not painted again next time.
    m_painter.paint(m_compositor, m_dirty.take());
}

// Painting here lets areas from several events merge first, so an image that changed more than
// once is composed once.
void SceneWindow::afterEvents() {
    if (m_retryGrabAt && Clock::now() >= *m_retryGrabAt)
        grab();
    paint();
}

// Gives the time of the next grab attempt, or nothing when none is due, so that a waiting caller
// knows when afterEvents() has work even without an event.
std::optional<Clock::time_point> SceneWindow::nextWakeUp() const {
    return m_retryGrabAt;
}

void SceneWindow::handleEvent(const xcb_generic_event_t& event) {
    Application& app = m_form.app();
    // The top bit marks events sent by another client with SendEvent. Masking it off lets those
    // match too, which the close request below depends on.
    switch (event.response_type & 0x7F) {
    case XCB_KEY_PRESS: {
        const auto& key = reinterpret_cast<const xcb_key_press_event_t&>(event);
        if (key.event == m_window)
            app.postKeyDown(m_form, key.detail, shiftState(key.state));
        break;
    }
    case XCB_MOTION_NOTIFY: {
        const auto& motion = reinterpret_cast<const xcb_motion_notify_event_t&>(event);
        // The form counts in logical pixels: the one that holds the device pixel.
        const auto logical = [this](std::int16_t device) {
            // Rounding down keeps positions left of or above the window apart from the first
            // pixel: at scale 2, device 5 gives 2 and device -1 gives -1, where integer division
            // would give 0.
            return static_cast<float>(std::floor(static_cast<double>(device) / m_scale));
        };
        if (motion.event == m_window)
            app.postMouseMove(m_form, buttonState(motion.state), shiftState(motion.state),
                              logical(motion.event_x), logical(motion.event_y));
        break;
    }
    case XCB_EXPOSE: {
        const auto& expose = reinterpret_cast<const xcb_expose_event_t&>(event);
        if (expose.window != m_window)
            break;
        // From here on invalidate() records changes; the exposed area itself goes into m_dirty
        // directly and does not depend on the flag.
        m_exposed = true;
        addExposed({expose.x, expose.y, expose.width, expose.height});
        break;
    }
    case XCB_VISIBILITY_NOTIFY: {
        const auto& visibility = reinterpret_cast<const xcb_visibility_notify_event_t&>(event);
        // Something was put above the scene: go back on top.
        if (visibility.window == m_window && visibility.state != XCB_VISIBILITY_UNOBSCURED) {
            const std::uint32_t above = XCB_STACK_MODE_ABOVE;
            xcb_configure_window(m_x.get(), m_window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        }
        break;
    }
    case XCB_CLIENT_MESSAGE: {
        const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
        // The format is tested before data32 is read, because the message's data has that layout
        // only at format 32. The form is not closed here: the wish is posted and the toolkit acts
        // on it.
        if (message.window == m_window && message.type == m_x.atoms().wmProtocols && message.format == 32 &&
            message.data.data32[0] == m_x.atoms().wmDeleteWindow)
            app.postClose(m_form);
        break;
    }
    default:
        break;
    }
}

} // namespace veloria
