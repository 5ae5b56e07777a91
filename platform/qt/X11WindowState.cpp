#include "platform/qt/X11WindowState.h"

#include "platform/xcb/TaskBarState.h"

#include <QGuiApplication>
#include <QWidget>

namespace veloria {

void keepOutOfTaskBar(QWidget& window) {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return; // another window system, such as the offscreen one of the tests
    keepOutOfTaskBar(x11->connection(), static_cast<std::uint32_t>(window.winId()));
}

} // namespace veloria
