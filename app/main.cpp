/*
 * Stacks platform, application and program as locals, so they are destroyed in reverse order, and
 * exits with 0 once SaverMain returns.
 */
#include "platform/desktop/DesktopPlatform.h"
#include "shell/SaverProgram.h"
#include "toolkit/Application.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    veloria::DesktopPlatform platform(argc > 0 ? argv[0] : "veloria.scr",
                                      std::vector<std::string>(argv + 1, argv + argc));
    veloria::Application app(platform);
    veloria::SaverProgram program(app);
    veloria::SaverMain(program);
    return 0;
}
