#include "platform/desktop/DialogWindow.h"

#include "platform/desktop/DialogBackend.h"

namespace veloria {

DialogWindow::DialogWindow(Form& form, std::function<DialogBackend&()> backend,
                           std::function<TwipsSize()> frameBeforeShown)
    : m_form(form), m_backend(std::move(backend)), m_frameBeforeShown(std::move(frameBeforeShown)) {}

DialogWindow::~DialogWindow() = default;

void DialogWindow::setGeometry(double outerLeft, double outerTop, double innerWidth, double innerHeight) {
    m_geometry = {outerLeft, outerTop, innerWidth, innerHeight};
    m_placed = true;
    if (m_real)
        m_real->setGeometry(outerLeft, outerTop, innerWidth, innerHeight);
}

TwipsSize DialogWindow::frameSize() const {
    return m_real ? m_real->frameSize() : m_frameBeforeShown();
}

void DialogWindow::setVisible(bool visible) {
    if (!m_real && !visible)
        return;
    if (!m_real) {
        m_real = m_backend().createWindow(m_form);
        if (m_placed)
            m_real->setGeometry(m_geometry.left, m_geometry.top, m_geometry.width, m_geometry.height);
    }
    m_real->setVisible(visible);
}

void DialogWindow::invalidate(const PixelRect& area) {
    // Before the real window exists nothing is on the screen; it paints everything when it is made.
    if (m_real)
        m_real->invalidate(area);
}

void DialogWindow::paintInvalidated() {
    if (m_real)
        m_real->paintInvalidated();
}

void DialogWindow::controlChanged(Control& control) {
    // The real window reads every control's state when it is made.
    if (m_real)
        m_real->controlChanged(control);
}

} // namespace veloria
