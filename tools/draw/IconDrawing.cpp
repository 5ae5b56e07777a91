/*
 * Builds outlines as closed paths, shades what was painted through them, and turns the result into
 * a hard-edged icon. Drawing starts on the canvas from blankIcon, shade works on colour already
 * there, and finish comes last because it removes the soft edges. The steps share no state beyond
 * the image and painter passed in.
 */
#include "tools/draw/IconDrawing.h"

#include <algorithm>
#include <utility>

namespace art::icon {

namespace {

constexpr int OpaqueFrom = 128; // the writer's threshold; snapping here makes the preview honest
constexpr int RimKeep = 55;     // percent of a rim pixel's colour kept by the outline

QRgb darkened(QRgb colour, int keep) {
    return qRgb(qRed(colour) * keep / 100, qGreen(colour) * keep / 100, qBlue(colour) * keep / 100);
}

// Whether the figure is at least three pixels thick inward from (x, y), away from the step (dx, dy).
bool thickBehind(const QImage& image, int x, int y, int dx, int dy) {
    return opaqueAt(image, x - dx, y - dy) && opaqueAt(image, x - 2 * dx, y - 2 * dy);
}

// The darkest open side wins: with thinKeep 80, a pixel open on one thick and one thin side keeps
// 55 percent. Pixels with four opaque neighbours keep 100.
int rimKeep(const QImage& solid, int x, int y, int thinKeep) {
    int keep = 100;
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        if (!opaqueAt(solid, x + dx, y + dy))
            keep = std::min(keep, thickBehind(solid, x, y, dx, dy) ? RimKeep : thinKeep);
    return keep;
}

} // namespace

QPainterPath curve(const std::vector<Knot>& knots) {
    QPainterPath path;
    const auto n = static_cast<int>(knots.size());
    // Indices wrap, so the curve closes smoothly: with 5 knots, -1 gives knot 4 and 6 gives knot
    // 1. At least one knot is needed, as n is the divisor.
    auto at = [&](int i) { return knots[static_cast<std::size_t>((i + n) % n)]; };
    auto point = [](Knot k) { return QPointF(k.x, k.y); };
    path.moveTo(point(at(0)));
    for (int i = 0; i < n; ++i) {
        const Knot a = at(i), b = at(i + 1);
        // A sixth of the step between a knot's two neighbours: neighbours at (0, 0) and (12, 6)
        // give (2, 1). A zero offset puts the control point on the knot, which makes the corner.
        const QPointF ta = a.sharp ? QPointF() : (point(b) - point(at(i - 1))) / 6.0;
        const QPointF tb = b.sharp ? QPointF() : (point(at(i + 2)) - point(a)) / 6.0;
        path.cubicTo(point(a) + ta, point(b) - tb, point(b));
    }
    path.closeSubpath();
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

QImage blankIcon() {
    QImage image(IconSize, IconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void shade(QPainter& painter, const QPainterPath& shape, QPointF lit, QPointF dark, int lightAlpha,
           int darkAlpha) {
    QLinearGradient light(lit, dark);
    light.setColorAt(0.0, QColor(255, 255, 255, lightAlpha));
    light.setColorAt(0.45, QColor(255, 255, 255, 0));
    light.setColorAt(0.6, QColor(0, 0, 0, 0));
    light.setColorAt(1.0, QColor(0, 0, 0, darkAlpha));
    painter.save();
    // Paints only where the canvas already has colour, so the shape must be filled first.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillPath(shape, light);
    painter.restore();
}

// Pixels outside the image count as transparent, so a figure touching the border gets a rim there
// too.
bool opaqueAt(const QImage& image, int x, int y) {
    return image.rect().contains(x, y) && qAlpha(image.pixel(x, y)) != 0;
}

QImage finish(const QImage& drawn, int thinKeep) {
    // Undoes the premultiplication first; otherwise edge pixels would turn too dark once their
    // alpha is forced to 255.
    QImage image = drawn.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < IconSize; ++y)
        for (int x = 0; x < IconSize; ++x) {
            const QRgb p = image.pixel(x, y);
            image.setPixel(x, y, qAlpha(p) >= OpaqueFrom ? (p | 0xFF000000u) : 0u);
        }
    const QImage solid = image;
    for (int y = 0; y < IconSize; ++y)
        for (int x = 0; x < IconSize; ++x)
            if (opaqueAt(solid, x, y))
                image.setPixel(x, y, darkened(solid.pixel(x, y), rimKeep(solid, x, y, thinKeep)));
    return image;
}

} // namespace art::icon
