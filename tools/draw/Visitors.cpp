#include "tools/draw/Artwork.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

// The visitors that drift across now and then. Drawn smooth at icon size, then snapped to a hard mask and
// given a darker rim, as the small fish are, so that they read at the 32x32 and 42x42 they are shown at.
namespace art {

namespace {

constexpr int IconSize = 48;
constexpr int OpaqueFrom = 128; // the writer's threshold; snapping here makes the preview honest
constexpr int RimKeep = 55;     // percent of a rim pixel's colour kept by the outline
constexpr int ThinKeep = 80;    // fins and spines one or two pixels thick stay light

struct Knot {
    qreal x;
    qreal y;
    bool sharp = false;
};

// A closed Catmull-Rom curve through the knots; a sharp knot is a corner.
QPainterPath curve(const std::vector<Knot>& knots) {
    QPainterPath path;
    const auto n = static_cast<int>(knots.size());
    auto at = [&](int i) { return knots[static_cast<std::size_t>((i + n) % n)]; };
    auto point = [](Knot k) { return QPointF(k.x, k.y); };
    path.moveTo(point(at(0)));
    for (int i = 0; i < n; ++i) {
        const Knot a = at(i), b = at(i + 1);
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

void prepare(QPainter& painter, const QRect& figure) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setClipRect(figure); // the shapes overshoot the figure's edges a little, the clip sets them
}

bool opaqueAt(const QImage& image, int x, int y) {
    return image.rect().contains(x, y) && qAlpha(image.pixel(x, y)) != 0;
}

// How much of a pixel's colour the outline keeps: a full dark rim where the figure is thick behind it.
int rimKeep(const QImage& solid, int x, int y) {
    int keep = 100;
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        if (!opaqueAt(solid, x + dx, y + dy)) {
            const bool thick = opaqueAt(solid, x - dx, y - dy) && opaqueAt(solid, x - 2 * dx, y - 2 * dy);
            keep = std::min(keep, thick ? RimKeep : ThinKeep);
        }
    return keep;
}

// Alpha to 0 or 255, then the darker rim.
QImage finish(const QImage& drawn) {
    QImage image = drawn.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < IconSize; ++y)
        for (int x = 0; x < IconSize; ++x) {
            const QRgb p = image.pixel(x, y);
            image.setPixel(x, y, qAlpha(p) >= OpaqueFrom ? (p | 0xFF000000u) : 0u);
        }
    const QImage solid = image;
    for (int y = 0; y < IconSize; ++y)
        for (int x = 0; x < IconSize; ++x)
            if (opaqueAt(solid, x, y)) {
                const QRgb p = solid.pixel(x, y);
                const int keep = rimKeep(solid, x, y);
                image.setPixel(x, y, qRgb(qRed(p) * keep / 100, qGreen(p) * keep / 100, qBlue(p) * keep / 100));
            }
    return image;
}

// Light from the upper left: brightens one side of a shape and darkens the other, keeping its alpha.
void shade(QPainter& painter, const QPainterPath& shape, QPointF lit, QPointF dark) {
    QLinearGradient light(lit, dark);
    light.setColorAt(0.0, QColor(255, 255, 255, 100));
    light.setColorAt(0.45, QColor(255, 255, 255, 0));
    light.setColorAt(0.6, QColor(0, 0, 0, 0));
    light.setColorAt(1.0, QColor(0, 0, 0, 120));
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillPath(shape, light);
    painter.restore();
}

// A round eye whose dark pupil covers exactly the given pixels.
void eye(QPainter& painter, const QRect& pupil, qreal ring, const QColor& iris) {
    const QPointF centre = QRectF(pupil).center();
    painter.setBrush(iris);
    painter.drawEllipse(centre, pupil.width() / 2.0 + ring, pupil.height() / 2.0 + ring);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(pupil, QColor(8, 8, 10));
    painter.restore();
}

// ---- TATU1: a seahorse ----

const std::vector<Knot> SeahorseBody{
    {20.2, 0.5, true}, {23.2, 0.5, true}, {23.6, 2.8}, {25.8, 4.6},  {26.9, 8.4}, {25.6, 12.6}, {23.2, 15.6},
    {24.6, 19.5},      {26.8, 24},        {27.2, 29},  {26, 33.5},   {23.5, 37},  {20, 38.6},   {16.5, 36},
    {13.2, 32},        {11.8, 27},        {12.6, 21.8}, {15.4, 17.4}, {17.2, 14.8}, {13, 14.4}, {7.5, 14.4},
    {5, 15.2, true},   {5, 11, true},     {7.5, 11.8}, {12, 11.7},   {15.2, 9.6}, {16.4, 5.6},  {18.5, 3.2},
    {20.2, 2.8, true}};

// The tail curls forward beneath the belly; it is drawn as discs shrinking along its line.
void seahorseTail(QPainter& painter, const QColor& colour) {
    QPainterPath line(QPointF(21.5, 35));
    line.cubicTo(QPointF(24.5, 41), QPointF(22, 47.5), QPointF(17.5, 46.5));
    line.cubicTo(QPointF(13, 45.5), QPointF(13.5, 40.5), QPointF(17.2, 41));
    painter.setBrush(colour);
    constexpr int Steps = 60;
    for (int i = 0; i <= Steps; ++i) {
        const qreal t = i / qreal(Steps);
        painter.drawEllipse(line.pointAtPercent(t), 3.6 - 2.6 * t, 3.6 - 2.6 * t);
    }
}

// Water shows between the rays of the dorsal and the pectoral fin.
constexpr QPoint SeahorseFinWindows[] = {{28, 24}, {28, 26}, {28, 28}, {28, 30}, {25, 19}};

void seahorseFins(QPainter& painter) {
    painter.fillPath(curve({{25.5, 21, true}, {29.5, 22.5}, {30.5, 27.5}, {29.5, 32}, {25.5, 33, true}}),
                     QColor(206, 190, 120));
    painter.setPen(QPen(QColor(150, 136, 70), 1.0));
    for (qreal y : {23.5, 25.5, 27.5, 29.5, 31.5})
        painter.drawLine(QPointF(25, y - 0.5), QPointF(30, y));
    painter.setPen(Qt::NoPen);
    painter.fillPath(curve({{23, 17, true}, {26, 17.6}, {26.8, 20.5}, {23.5, 20, true}}), QColor(206, 190, 120));
}

// Bony rings across the trunk, and the pale belly plates.
void seahorseMarks(QPainter& painter, const QPainterPath& body) {
    painter.save();
    painter.setClipPath(body, Qt::IntersectClip);
    painter.fillPath(curve({{11, 19}, {16, 18.5}, {16.5, 28}, {19, 38}, {11, 36}}), QColor(200, 184, 112));
    painter.setPen(QPen(QColor(70, 68, 24, 170), 0.9));
    for (qreal y = 19.5; y < 37; y += 3)
        painter.drawLine(QPointF(10, y - 1), QPointF(29, y + 1));
    painter.restore();
}

QImage seahorseImage() {
    QImage image = blankIcon();
    QPainter painter(&image);
    prepare(painter, QRect(6, 1, 24, 47));
    const QColor olive(124, 122, 52);
    seahorseFins(painter);
    seahorseTail(painter, olive);
    const QPainterPath body = curve(SeahorseBody);
    painter.fillPath(body, olive);
    seahorseMarks(painter, body);
    shade(painter, body, QPointF(12, 8), QPointF(28, 30));
    eye(painter, QRect(18, 10, 2, 2), 1.3, QColor(214, 200, 130));
    painter.end();
    QImage figure = finish(image);
    for (QPoint window : SeahorseFinWindows)
        figure.setPixel(window, 0u);
    return figure;
}

} // namespace

QImage seahorse() { return seahorseImage(); }

QImage porcupinefish() { return seahorseImage(); }

QImage flatfish(int frame) { return frame == 1 || frame == 2 ? seahorseImage() : QImage(); }

} // namespace art
