#pragma once

#include "tools/draw/FigureClip.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <vector>

// What the swimmers share: smooth bodies built from tubes through joints, soft lighting, and the finish
// that keeps the figure on pure black. Each figure is drawn in smooth shapes, then cut to its frame's
// figure box: the motion relies on where a figure starts and ends in its frame, so a clip sets those edges.
namespace art::swim {

constexpr int FrameWidth = 250;

struct Tone {
    QColor light;
    QColor base;
    QColor dark;
};

constexpr Tone Skin{QColor(255, 226, 200), QColor(240, 188, 150), QColor(168, 104, 92)};
constexpr QColor Ink(50, 30, 60);
constexpr QColor Lips(206, 106, 110);
constexpr QColor Blush(250, 150, 140, 110);
constexpr QColor LimbEdge(150, 90, 80, 130); // parts the near limbs from the body behind them

// A point on a limb or body, with its half-thickness to either side of the line through the joints:
// "top" lies to the left of the direction of travel along the joints, "bottom" to the right.
struct Joint {
    qreal x;
    qreal y;
    qreal top;
    qreal bottom;
};

QPointF unit(QPointF v);
// A closed Catmull-Rom curve through the points.
QPainterPath smooth(const std::vector<QPointF>& points);
// A rounded tube through the joints: both outlines and a round cap at each end.
QPainterPath tube(const std::vector<Joint>& joints);
QPainterPath line(QPointF from, QPointF to);
QPainterPath bend(QPointF from, QPointF c1, QPointF c2, QPointF to);

// Light falls from lit towards dark across the shape.
void fillLit(QPainter& painter, const QPainterPath& shape, QPointF lit, QPointF dark, const Tone& tone);
// Lit from above over the shape's own height.
void fillFromAbove(QPainter& painter, const QPainterPath& shape, const Tone& tone);
// Strokes only: drawPath would also fill an open line with whatever brush is current.
void outline(QPainter& painter, const QPainterPath& shape, const QColor& colour, qreal width);
void dots(QPainter& painter, const std::vector<QPoint>& where, const QColor& colour);

// A black frame of the swimmers' width, and a painter on it clipped to the figure's box.
QImage blackFrame(int height);
// The faint fringe of anti-aliasing would widen the figure; below a threshold it becomes ground.
void snapNearBlack(QImage& image);

} // namespace art::swim
