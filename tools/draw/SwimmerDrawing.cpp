/*
 * Builds smooth outlines from points and joints, fills them with graded light, and prepares and
 * tidies the black frames they are painted on. A limb passes through tube, which turns its joints
 * into a ring of points, and smooth, which closes the ring into a curve. The frame cleanup belongs
 * after painting, since it judges final pixel colours.
 */
#include "tools/draw/SwimmerDrawing.h"

#include <algorithm>
#include <cmath>

namespace art::swim {

namespace {

constexpr int NearBlack = 24; // darker anti-aliased fringe is snapped to the black ground

} // namespace

// A zero vector has no direction; returning (1, 0) avoids a division by zero when two joints
// coincide.
QPointF unit(QPointF v) {
    const qreal length = std::hypot(v.x(), v.y());
    return length > 0 ? v / length : QPointF(1, 0);
}

QPainterPath smooth(const std::vector<QPointF>& points) {
    QPainterPath path;
    const auto n = static_cast<int>(points.size());
    // Indices wrap round the ring, from -1 up to n + 1, so the list must not be empty.
    auto at = [&](int i) { return points[static_cast<std::size_t>((i + n) % n)]; };
    path.moveTo(at(0));
    for (int i = 0; i < n; ++i)
        path.cubicTo(at(i) + (at(i + 1) - at(i - 1)) / 6.0, at(i + 1) - (at(i + 2) - at(i)) / 6.0, at(i + 1));
    path.closeSubpath();
    return path;
}

// Needs at least two joints, because the caps take their directions from the first and last pairs.
QPainterPath tube(const std::vector<Joint>& joints) {
    const std::size_t n = joints.size();
    auto point = [&](std::size_t i) { return QPointF(joints[i].x, joints[i].y); };
    std::vector<QPointF> top, bottom;
    for (std::size_t i = 0; i < n; ++i) {
        // Inner joints take the direction from their previous to their next neighbour; end joints
        // use their single neighbour.
        const QPointF along = unit(point(std::min(i + 1, n - 1)) - point(i > 0 ? i - 1 : 0));
        // Travelling right, (1, 0) gives (0, -1), which is up on screen and so left of travel.
        const QPointF side(along.y(), -along.x());
        top.push_back(point(i) + side * joints[i].top);
        bottom.push_back(point(i) - side * joints[i].bottom);
    }
    const QPointF startDir = unit(point(1) - point(0));
    const QPointF endDir = unit(point(n - 1) - point(n - 2));
    // The cap reaches out by the mean half-thickness: 6 and 4 give 5 pixels.
    std::vector<QPointF> outline{point(0) - startDir * (joints[0].top + joints[0].bottom) / 2};
    outline.insert(outline.end(), top.begin(), top.end());
    outline.push_back(point(n - 1) + endDir * (joints[n - 1].top + joints[n - 1].bottom) / 2);
    // The lower side is added backwards so the outline circles the tube without crossing itself.
    outline.insert(outline.end(), bottom.rbegin(), bottom.rend());
    return smooth(outline);
}

QPainterPath line(QPointF from, QPointF to) {
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

QPainterPath bend(QPointF from, QPointF c1, QPointF c2, QPointF to) {
    QPainterPath path(from);
    path.cubicTo(c1, c2, to);
    return path;
}

void fillLit(QPainter& painter, const QPainterPath& shape, QPointF lit, QPointF dark, const Tone& tone) {
    QLinearGradient light(lit, dark);
    light.setColorAt(0.0, tone.light);
    light.setColorAt(0.35, tone.base);
    light.setColorAt(1.0, tone.dark);
    painter.fillPath(shape, light);
}

void fillFromAbove(QPainter& painter, const QPainterPath& shape, const Tone& tone) {
    const QRectF box = shape.boundingRect();
    fillLit(painter, shape, QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()),
            tone);
}

void outline(QPainter& painter, const QPainterPath& shape, const QColor& colour, qreal width) {
    painter.strokePath(shape, QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void dots(QPainter& painter, const std::vector<QPoint>& where, const QColor& colour) {
    for (QPoint p : where)
        painter.fillRect(QRect(p, QSize(1, 1)), colour);
}

QImage blackFrame(int height) {
    QImage image(FrameWidth, height, QImage::Format_ARGB32);
    image.fill(Qt::black);
    return image;
}

void snapNearBlack(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        // Reading rows as QRgb requires a 32-bit format, such as the one blackFrame creates.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            // All three channels must be dark: (23, 23, 23) becomes black, while (10, 10, 24)
            // stays.
            if (qRed(p) < NearBlack && qGreen(p) < NearBlack && qBlue(p) < NearBlack)
                row[x] = qRgb(0, 0, 0);
        }
    }
}

} // namespace art::swim
