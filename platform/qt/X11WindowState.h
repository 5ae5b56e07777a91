#pragma once

class QWidget;

namespace veloria {

// Asks the window manager to keep a top-level window out of the task bar and the pager. Call it before each
// time the window is mapped: Qt keeps the states it finds on an unmapped window when it shows it. Does
// nothing off X11.
void keepOutOfTaskBar(QWidget& window);

} // namespace veloria
