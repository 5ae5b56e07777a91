// How late the scene's timers tick on the real platform: the program's own Application, SaverProgram and
// DesktopPlatform in a private Xvfb with all three swimmers allowed, Form1 shown as the start-up shows it,
// and the event loop run here, pass after pass, for a minute unless told otherwise. A tick is late by the
// time from its due moment to the start of its handler, on the steady clock behind the toolkit's whole
// milliseconds.
//   veloria-timer-lateness [SECONDS [WIDTHxHEIGHT]]
#include "bench/Processes.h"
#include "bench/TickTimes.h"
#include "platform/desktop/DesktopPlatform.h"
#include "shell/SaverProgram.h"
#include "shell/SettingsFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void setEnvironment(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        const std::size_t equals = entry.find('=');
        setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
    }
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    int width = 1920, height = 1080;
    if (seconds <= 0 || (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2)) {
        std::fprintf(stderr, "usage: %s [SECONDS [WIDTHxHEIGHT]]\n", argv[0]);
        return 2;
    }
    const veloria::bench::XvfbServer server(width, height);
    const veloria::bench::SaverHome home;
    home.writeSettings(veloria::bench::AllSwimmersAllowed);
    setEnvironment(home.environment());
    setEnvironment({"DISPLAY=" + server.display()});

    veloria::DesktopPlatform desktop("veloria.scr", {"/s"});
    veloria::bench::TickTimes ticks(desktop, desktop.clockOrigin());
    veloria::Application app(ticks);
    veloria::SaverProgram program(app);
    // As the start-up does in saver mode.
    if (app.PrevInstance()) {
        std::fprintf(stderr, "%s: another saver holds the lock\n", argv[0]);
        return 1;
    }
    program.settings = veloria::ReadSwitches(app.platform());
    program.Form1->showModeless();

    veloria::Form1& scene = *program.Form1;
    ticks.watch({&scene.Timer0, &scene.Timer1, &scene.Timer2, &scene.Timer3, &scene.Timer4, &scene.Timer5,
                 &scene.Timer6, &scene.Timer7, &scene.Timer8, &scene.Timer9, &scene.Timer40, &scene.Timer99});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        ticks.beginPass();
        app.DoEvents();
        ticks.endPass();
        app.waitForEvents();
    }
    std::printf("%d s at %dx%d, all three swimmers allowed:\n", seconds, width, height);
    ticks.report(stdout);
    return 0;
}
