#pragma once

#include <QApplication>
#include <QFont>

#include <memory>

namespace veloria {

struct Font;

// The Qt application the dialog's widgets live in, set up so that they fit the dialog's twips layout: Qt's
// logical pixels a whole multiple of the screen's, fonts and style metrics at 96 dots per inch in them,
// one style and palette on every desktop, and the IPA fonts standing in for the Japanese fonts the dialog
// names where those are not installed.
std::unique_ptr<QApplication> makeDialogApplication(int& argc, char** argv);

// The font a control names, sized in pixels from its point size at 96 dots per inch, so that it fits the
// twips layout whatever dots per inch the screen reports.
QFont dialogFont(const Font& font);

} // namespace veloria
