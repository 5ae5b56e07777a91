#pragma once

#include <QPainter>
#include <QRect>

namespace art {

// Anti-aliased, no pen, clipped to the figure's box: the shapes overshoot its edges a little and the clip
// sets them, so the figure's extent is exactly the box.
inline void prepare(QPainter& painter, const QRect& figure) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setClipRect(figure);
}

} // namespace art
