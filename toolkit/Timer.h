#pragma once

#include "toolkit/Platform.h"

#include <functional>
#include <optional>
#include <string>

namespace veloria {

class Form;

// A periodic tick on the application's clock, delivered on the single thread by Application::DoEvents.
// Switching it on starts ticks one interval apart; switching it off stops them. At most one tick of a
// timer is ever pending: a tick that falls behind by more than an interval is not repeated.
class Timer {
public:
    Timer(Form& form, std::string name, int intervalMs, bool enabled, std::function<void()> handler);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& name() const { return m_name; }
    int Interval() const { return m_interval; }
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // A running timer's next tick falls one interval from now.
    void restart();

    Form& form() const { return m_form; }
    // When the next tick is due; nothing while the timer is off.
    std::optional<Millis> due() const;
    // Runs the handler for the tick due at due() and schedules the next one.
    void tick();

private:
    Form& m_form;
    std::string m_name;
    int m_interval;
    bool m_enabled = false;
    Millis m_due = 0;
    std::function<void()> m_handler;
};

} // namespace veloria
