/*
 * Replaces a caption and notifies the window, unless the text is unchanged.
 */
#include "toolkit/WidgetControl.h"

namespace veloria {

void WidgetControl::setCaption(std::string caption) {
    if (caption == m_caption)
        return;
    m_caption = std::move(caption);
    changed();
}

} // namespace veloria
