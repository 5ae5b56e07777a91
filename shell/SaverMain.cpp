#include "shell/SaverProgram.h"

#include "shell/SettingsFile.h"

#include <string>

namespace veloria {

namespace {

constexpr std::string_view SettingsSwitch = "/c";
constexpr std::string_view SaverSwitch = "/s";

} // namespace

SaverProgram::SaverProgram(Application& application)
    : app(application),
      Form2(application, [this] { return std::make_unique<veloria::Form2>(app, settings); }),
      Form1(application, [this] { return std::make_unique<veloria::Form1>(app, Form2); }) {}

void SaverMain(SaverProgram& program) {
    Application& app = program.app;
    if (app.PrevInstance())
        app.End();

    program.settings = ReadSwitches(app.platform());

    // The switches may stand anywhere in the line, even inside a word; "/c" wins over "/s".
    const std::string commandLine = app.Command();
    if (commandLine.find(SettingsSwitch) != std::string::npos)
        program.Form2->showModal();
    else if (commandLine.find(SaverSwitch) != std::string::npos)
        program.Form1->showModeless();

    // Between passes the loop sleeps until the next tick is due or input arrives, so it never spins.
    while (app.DoEvents() > 0)
        app.waitForEvents();
}

} // namespace veloria
