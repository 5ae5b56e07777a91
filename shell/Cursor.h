#pragma once

namespace veloria {

class Application;
class Platform;

// Lowers the pointer's display count until the pointer is hidden (count below 0); at least one step.
void HideMouseCursor(Platform& platform);
// Raises the pointer's display count until the pointer shows (count 0 or more); at least one step.
void RestoreMouseCursor(Platform& platform);
// Shows the pointer again and ends the program at once: no handler, tick or write runs after it.
[[noreturn]] void EndSaver(Application& app);

} // namespace veloria
