#include "toolkit/Application.h"

#include "toolkit/CheckBox.h"
#include "toolkit/Control.h"
#include "toolkit/Form.h"
#include "toolkit/Timer.h"
#include "toolkit/WidgetControl.h"

#include <algorithm>
#include <exception>

namespace veloria {

namespace {

template <typename T> void eraseOne(std::vector<T*>& items, T* item) {
    const auto it = std::find(items.begin(), items.end(), item);
    if (it != items.end())
        items.erase(it);
}

} // namespace

Application::Application(Platform& platform) : m_platform(platform), m_random(platform) {}

Application::~Application() = default;

void Application::End() {
    m_platform.endAtOnce();
    std::terminate(); // a platform whose end returns is broken; never run on
}

int Application::DoEvents() {
    ++m_depth;
    if (m_depth == 1)
        m_unloaded.clear(); // no handler of an unloaded form can be running here
    m_platform.pollInput(*this);
    // Only what is pending now: input that the handlers cause waits for the next pass.
    for (std::size_t pending = m_input.size(); pending > 0 && !m_input.empty(); --pending) {
        const InputEvent event = m_input.front();
        m_input.pop_front();
        dispatch(event);
    }
    runDueTimers();
    for (Form* form : m_forms)
        form->flushRepaint();
    --m_depth;
    return loadedFormCount();
}

void Application::waitForEvents() {
    if (!m_input.empty())
        return;
    const std::optional<Millis> due = nextTimerDue();
    if (due && *due <= now())
        return;
    m_platform.waitForInput(*this, due);
}

std::optional<Millis> Application::nextTimerDue() const {
    std::optional<Millis> earliest;
    for (const Timer* timer : m_timers) {
        const std::optional<Millis> due = timer->due();
        if (due && (!earliest || *due < *earliest))
            earliest = due;
    }
    return earliest;
}

void Application::runDueTimers() {
    // Each timer ticks at most once a pass, in the order the ticks fell due. The list is kept between passes
    // so a pass allocates nothing; a pass nested inside a handler makes its own.
    const Millis passTime = now();
    std::vector<Timer*> due = std::move(m_dueScratch);
    due.clear();
    for (Timer* timer : m_timers) {
        if (timer->due() && *timer->due() <= passTime)
            due.push_back(timer);
    }
    std::stable_sort(due.begin(), due.end(), [](Timer* a, Timer* b) { return *a->due() < *b->due(); });
    for (Timer* timer : due) {
        // An earlier tick of this pass may have stopped it, or unloaded its form.
        const bool stillRegistered = std::find(m_timers.begin(), m_timers.end(), timer) != m_timers.end();
        if (stillRegistered && timer->due() && *timer->due() <= passTime)
            timer->tick();
    }
    m_dueScratch = std::move(due);
}

Form* Application::findForm(std::uint64_t serial) const {
    const auto it =
        std::find_if(m_forms.begin(), m_forms.end(), [&](Form* f) { return f->serial() == serial; });
    return it == m_forms.end() ? nullptr : *it;
}

void Application::dispatch(const InputEvent& event) {
    Form* form = findForm(event.formSerial);
    if (!form)
        return;
    switch (event.type) {
    case InputEvent::Type::KeyDown:
        form->OnKeyDown(event.code, event.shift);
        break;
    case InputEvent::Type::MouseMove:
        // A move over a visible image belongs to that image, and images take no pointer events.
        if (!form->imageAt(event.x, event.y))
            form->OnMouseMove(event.code, event.shift, event.x, event.y);
        break;
    case InputEvent::Type::Click: {
        if (event.controlIndex >= form->controls().size())
            break;
        Control* control = form->controls()[event.controlIndex];
        if (control->kind() == Control::Kind::CheckBox)
            static_cast<CheckBox*>(control)->toggle();
        else if (control->kind() == Control::Kind::CommandButton)
            static_cast<WidgetControl*>(control)->click();
        break;
    }
    case InputEvent::Type::Close:
        form->OnClose();
        break;
    }
}

void Application::postKeyDown(const Form& form, std::int16_t keyCode, std::int16_t shift) {
    m_input.push_back({InputEvent::Type::KeyDown, form.serial(), 0, keyCode, shift, 0, 0});
}

void Application::postMouseMove(const Form& form, std::int16_t button, std::int16_t shift, float x, float y) {
    m_input.push_back({InputEvent::Type::MouseMove, form.serial(), 0, button, shift, x, y});
}

void Application::postClick(const Control& control) {
    const auto& controls = control.form().controls();
    const auto index =
        static_cast<std::size_t>(std::find(controls.begin(), controls.end(), &control) - controls.begin());
    m_input.push_back({InputEvent::Type::Click, control.form().serial(), index, 0, 0, 0, 0});
}

void Application::postClose(const Form& form) {
    m_input.push_back({InputEvent::Type::Close, form.serial(), 0, 0, 0, 0, 0});
}

void Application::registerForm(Form& form) {
    if (std::find(m_forms.begin(), m_forms.end(), &form) == m_forms.end())
        m_forms.push_back(&form);
}

void Application::unregisterForm(Form& form) {
    eraseOne(m_forms, &form);
}

void Application::deleteLater(std::unique_ptr<Form> form) {
    m_unloaded.push_back(std::move(form));
}

void Application::addTimer(Timer& timer) {
    m_timers.push_back(&timer);
    // Room for every timer to fall due in one pass, so that a rare pass never grows the list.
    m_dueScratch.reserve(m_timers.size());
}

void Application::restartTimers(const Form& form) {
    for (Timer* timer : m_timers) {
        if (&timer->form() == &form)
            timer->restart();
    }
}

void Application::removeTimer(Timer& timer) {
    eraseOne(m_timers, &timer);
}

} // namespace veloria
