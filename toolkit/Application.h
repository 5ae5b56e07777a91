#pragma once

#include "toolkit/InputEvent.h"
#include "toolkit/Platform.h"
#include "toolkit/Random.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace veloria {

class Control;
class Form;
class Timer;

// The program's runtime: its loaded forms, its timers, its queue of input events and its random numbers,
// all on one thread. Handlers run only inside DoEvents (or inside a call that a handler makes itself).
class Application {
public:
    explicit Application(Platform& platform);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Platform& platform() const { return m_platform; }
    Millis now() const { return m_platform.now(); }
    Random& random() { return m_random; }

    // Handles every pending input event and every timer tick that is due, repaints what changed, and
    // returns the number of loaded forms, hidden ones included. It never waits.
    int DoEvents();
    // Waits, without using the processor, until the next timer tick is due or input arrives.
    void waitForEvents();
    // When the next tick of any running timer is due.
    std::optional<Millis> nextTimerDue() const;

    bool PrevInstance() const { return m_platform.isPreviousInstanceRunning(); }
    std::string Command() const { return m_platform.commandLine(); }
    [[noreturn]] void End();

    int loadedFormCount() const { return static_cast<int>(m_forms.size()); }

    // Input from the platform, handled by the next DoEvents in the order it came.
    void postKeyDown(const Form& form, std::int16_t keyCode, std::int16_t shift);
    void postMouseMove(const Form& form, std::int16_t button, std::int16_t shift, float x, float y);
    // A user's click on a button or a check box (which the click toggles).
    void postClick(const Control& control);
    // The user closed the form's window with its close box.
    void postClose(const Form& form);

    // Toolkit internals.
    std::uint64_t nextFormSerial() { return ++m_lastSerial; }
    void registerForm(Form& form);
    void unregisterForm(Form& form);
    void deleteLater(std::unique_ptr<Form> form);
    void addTimer(Timer& timer);
    void removeTimer(Timer& timer);
    // Starts the first interval of every running timer of form afresh.
    void restartTimers(const Form& form);

private:
    Form* findForm(std::uint64_t serial) const;
    void dispatch(const InputEvent& event);
    void runDueTimers();

    Platform& m_platform;
    Random m_random;
    std::vector<Form*> m_forms;
    std::vector<Timer*> m_timers;
    std::vector<Timer*> m_dueScratch;
    std::deque<InputEvent> m_input;
    std::vector<std::unique_ptr<Form>> m_unloaded;
    std::uint64_t m_lastSerial = 0;
    int m_depth = 0;
};

} // namespace veloria
