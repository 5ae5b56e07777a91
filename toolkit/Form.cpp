/*
 * Carries a form from load through showing and hiding to unload. The inner size is what is stored;
 * outer sizes add the frame of the window, which exists only while the form is loaded. Changed
 * areas collect in a list until Application::DoEvents ends its pass with flushRepaint.
 */
#include "toolkit/Form.h"

#include "toolkit/Application.h"
#include "toolkit/Control.h"
#include "toolkit/ImageControl.h"

#include <algorithm>
#include <utility>

namespace veloria {

Form::Form(Application& app, std::string name, FormDesign design)
    : m_app(app), m_name(std::move(name)), m_design(std::move(design)), m_serial(app.nextFormSerial()),
      m_left(m_design.left), m_top(m_design.top), m_innerWidth(m_design.innerWidth),
      m_innerHeight(m_design.innerHeight) {}

// A form destroyed while loaded must leave the application's list, which holds bare pointers. The
// unload callback does not run here.
Form::~Form() {
    if (m_loaded)
        m_app.unregisterForm(*this);
}

namespace {
TwipsSize frameOf(const NativeWindow* window) {
    return window ? window->frameSize() : TwipsSize{};
}
} // namespace

double Form::Width() const {
    return m_innerWidth + frameOf(m_window.get()).width;
}
double Form::Height() const {
    return m_innerHeight + frameOf(m_window.get()).height;
}

void Form::setLeft(double left) {
    m_left = left;
    applyGeometry();
}

void Form::setTop(double top) {
    m_top = top;
    applyGeometry();
}

// Width and height are outer sizes: with a frame 90 wide, 300 gives an inner width of 210, and 60
// gives 0 rather than a negative size.
void Form::move(double left, double top, double width, double height) {
    const TwipsSize frame = frameOf(m_window.get());
    m_left = left;
    m_top = top;
    m_innerWidth = std::max(0.0, width - frame.width);
    m_innerHeight = std::max(0.0, height - frame.height);
    applyGeometry();
}

float Form::ScaleWidth() const {
    const double width =
        m_design.scaleMode == ScaleMode::Pixels ? m_innerWidth / TwipsPerPixel : m_innerWidth;
    return static_cast<float>(width);
}

float Form::ScaleHeight() const {
    const double height =
        m_design.scaleMode == ScaleMode::Pixels ? m_innerHeight / TwipsPerPixel : m_innerHeight;
    return static_cast<float>(height);
}

void Form::applyGeometry() {
    if (m_window)
        m_window->setGeometry(m_left, m_top, m_innerWidth, m_innerHeight);
}

void Form::load(std::function<void()> onUnloaded) {
    m_onUnloaded = std::move(onUnloaded);
    m_loaded = true;
    m_app.registerForm(*this);
    m_window = m_app.platform().createWindow(*this);
    applyGeometry();
    // By now the window exists and is placed, so the handler can show the form or read a Width
    // that includes the frame.
    OnLoad();
    // Timers count their first interval from the end of the load, however long the load took.
    m_app.restartTimers(*this);
}

void Form::showModeless() {
    if (!m_loaded)
        return;
    m_visible = true;
    m_window->setVisible(true);
}

void Form::showModal() {
    showModeless();
    while (m_loaded && m_visible) {
        if (m_app.DoEvents() == 0)
            break;
        // A handler in that pass may have hidden or unloaded the form; without this second test
        // the call would wait for another event before returning.
        if (m_loaded && m_visible)
            m_app.waitForEvents();
    }
}

void Form::hide() {
    if (!m_loaded || !m_visible)
        return;
    m_visible = false;
    m_window->setVisible(false);
}

void Form::unload() {
    if (!m_loaded)
        return;
    m_loaded = false;
    m_visible = false;
    m_window.reset();
    m_dirty.clear();
    m_app.unregisterForm(*this);
    // Last: the owner may hand this object over for deletion once no handler of it runs any more.
    if (m_onUnloaded)
        std::exchange(m_onUnloaded, nullptr)();
}

void Form::addControl(Control& control) {
    m_controls.push_back(&control);
}

void Form::addImage(ImageControl& image) {
    m_images.push_back(&image);
}

void Form::removeControl(Control& control) {
    std::erase(m_controls, &control);
    std::erase_if(m_images, [&](const ImageControl* image) { return image == &control; });
}

const ImageControl* Form::imageAt(float x, float y) const {
    const int px = static_cast<int>(x);
    const int py = static_cast<int>(y);
    // Searches from the back of the list because later images are drawn over earlier ones. A
    // visible image counts even when it holds no picture.
    const auto hit = std::find_if(m_images.rbegin(), m_images.rend(), [&](const ImageControl* image) {
        return image->Visible() && image->pixelRect().contains(px, py);
    });
    return hit == m_images.rend() ? nullptr : *hit;
}

void Form::controlChanged(Control& control) {
    if (m_window)
        m_window->controlChanged(control);
}

void Form::invalidate(const PixelRect& area) {
    if (m_loaded && !area.isEmpty())
        m_dirty.push_back(area);
}

void Form::flushRepaint() {
    if (!m_window || m_dirty.empty())
        return;
    for (const PixelRect& area : m_dirty)
        m_window->invalidate(area);
    // Emptied before painting, so an area invalidated during the paint is kept for the next pass.
    m_dirty.clear();
    m_window->paintInvalidated();
}

} // namespace veloria
