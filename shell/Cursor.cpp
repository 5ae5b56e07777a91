/*
 * Steps the pointer's display count until its sign is right, however many calls that takes.
 */
#include "shell/Cursor.h"

#include "toolkit/Application.h"

namespace veloria {

void HideMouseCursor(Platform& platform) {
    while (platform.showCursor(false) >= 0) {
    }
}

void RestoreMouseCursor(Platform& platform) {
    while (platform.showCursor(true) < 0) {
    }
}

void EndSaver(Application& app) {
    // Must come first, because End does not return.
    RestoreMouseCursor(app.platform());
    app.End();
}

} // namespace veloria
