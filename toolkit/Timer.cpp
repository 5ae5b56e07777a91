#include "toolkit/Timer.h"

#include "toolkit/Application.h"
#include "toolkit/Form.h"

namespace veloria {

Timer::Timer(Form& form, std::string name, int intervalMs, bool enabled, std::function<void()> handler)
    : m_form(form), m_name(std::move(name)), m_interval(intervalMs), m_handler(std::move(handler)) {
    form.app().addTimer(*this);
    setEnabled(enabled);
}

Timer::~Timer() {
    m_form.app().removeTimer(*this);
}

void Timer::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        m_due = m_form.app().now() + m_interval;
}

void Timer::restart() {
    if (m_enabled)
        m_due = m_form.app().now() + m_interval;
}

std::optional<Millis> Timer::due() const {
    // A timer without a positive interval never ticks.
    if (!m_enabled || m_interval <= 0 || !m_form.isLoaded())
        return std::nullopt;
    return m_due;
}

void Timer::tick() {
    // The next tick keeps the rhythm of this one, unless the program fell a whole interval behind.
    const Millis now = m_form.app().now();
    m_due += m_interval;
    if (m_due <= now)
        m_due = now + m_interval;
    m_handler();
}

} // namespace veloria
