#pragma once

#include "tools/draw/FigureClip.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <initializer_list>
#include <vector>

// What the icon artwork shares: smooth outlines through knots, and the finish that turns a smooth
// drawing into a hard-masked icon with a darker rim, so it keeps an outline when shown at 32x32.
namespace art::icon {

constexpr int IconSize = 48;

struct Knot {
    qreal x;
    qreal y;
    bool sharp = false;
};

// A closed Catmull-Rom curve through the knots; a sharp knot is a corner.
QPainterPath curve(const std::vector<Knot>& knots);
QPainterPath polygon(std::initializer_list<QPointF> points);

// A transparent 48x48 canvas.
QImage blankIcon();

// Light falling from lit towards dark: brightens the lit side of a shape (white at lightAlpha) and darkens
// the far side (black at darkAlpha), keeping the shape's alpha.
void shade(QPainter& painter, const QPainterPath& shape, QPointF lit, QPointF dark, int lightAlpha,
           int darkAlpha);

bool opaqueAt(const QImage& image, int x, int y);
// Alpha snapped to 0 or 255 at the writer's threshold, so the stored mask is exactly the drawn one; then
// the rim darkened, fully where the figure is thick behind it, and only to thinKeep percent on parts one
// or two pixels thin.
QImage finish(const QImage& drawn, int thinKeep);

} // namespace art::icon
