#include "tools/draw/SeabedCorals.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

// Corals that branch: each branch is a tapering body, drawn as a dark rim a little below it, the
// body lit more towards the top, and a highlight along its upper left side.
namespace art::seafloor {

namespace {

constexpr double Up = -std::numbers::pi / 2;
constexpr double Upright = 0.3;        // how far each branch's outer half turns back towards the vertical
constexpr double RimWidth = 1.4;       // the dark outline's extra width
constexpr QPointF Underside{0.5, 0.8}; // where the dark rim sits against the body: down, a little right

struct Segment {
    QPointF from, to;
    double fromWidth, toWidth;
    bool tip;
};

QPolygonF taper(QPointF from, QPointF to, double fromWidth, double toWidth) {
    const QPointF d = to - from;
    const double length = std::max(0.01, std::hypot(d.x(), d.y()));
    const QPointF normal(-d.y() / length, d.x() / length);
    return QPolygonF({from + normal * (fromWidth / 2), to + normal * (toWidth / 2),
                      to - normal * (toWidth / 2), from - normal * (fromWidth / 2)});
}

void fillSegment(QPainter& painter, const Segment& s, double extra, QPointF shift) {
    painter.drawPolygon(taper(s.from + shift, s.to + shift, s.fromWidth + extra, s.toWidth + extra));
    const double r = (s.toWidth + extra) / 2;
    painter.drawEllipse(s.to + shift, r, r);
}

struct Grower {
    const Plant& plant;
    const BranchShape& shape;
    std::vector<Segment> segments;

    void grow(QPointF from, double angle, double length, double width, int level, int id) {
        const double bend = (seeded(plant.seed, id) - 0.5) * 0.5;
        const double a1 = angle + bend;
        const double a2 = a1 + (Up - a1) * Upright;
        const double end = level == 0 ? shape.tipWidth : std::max(shape.tipWidth, width * 0.7);
        const double middle = (width + end) / 2;
        const QPointF half = from + QPointF(std::cos(a1), std::sin(a1)) * (length / 2);
        const QPointF to = half + QPointF(std::cos(a2), std::sin(a2)) * (length / 2);
        segments.push_back({from, half, width, middle, false});
        segments.push_back({half, to, middle, end, level == 0});
        for (int i = 0; level > 0 && i < shape.forks; ++i) {
            const double offset = shape.forks == 1 ? 0.0 : shape.spread * (i / (shape.forks - 1.0) - 0.5);
            const double jitter = (seeded(plant.seed, id * 7 + i) - 0.5) * 0.35;
            const double shrink = 0.66 + 0.16 * seeded(plant.seed, id * 11 + i);
            grow(to, a2 + offset + jitter, length * shrink, end, level - 1, id * 4 + i + 1);
        }
    }
};

// Light from above: the body brightens with height above the base.
QColor lit(const Plant& plant, const Segment& s, QPointF base) {
    const double rise = std::clamp((base.y() - s.to.y()) / std::max(1, plant.height), 0.0, 1.0);
    return shaded(plant.colour, 0.72 + 0.4 * rise);
}

} // namespace

void drawBranching(QPainter& painter, const Plant& plant, QPointF base, const BranchShape& shape) {
    Grower grower{plant, shape, {}};
    grower.grow(base, Up, plant.height * shape.trunk, shape.baseWidth, shape.levels, 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shaded(plant.colour, 0.4));
    for (const Segment& s : grower.segments)
        fillSegment(painter, s, RimWidth, Underside);
    for (const Segment& s : grower.segments) {
        painter.setBrush(lit(plant, s, base));
        fillSegment(painter, s, 0.0, {});
    }
    for (const Segment& s : grower.segments) {
        QColor shine = shaded(plant.colour, 1.45);
        shine.setAlpha(150);
        painter.setBrush(shine);
        const Segment strip{s.from, s.to, s.fromWidth * 0.35, s.toWidth * 0.3, false};
        if (s.fromWidth > 2.4)
            fillSegment(painter, strip, 0.0, QPointF(-s.fromWidth * 0.22, -0.3));
    }
    painter.setBrush(shaded(plant.colour, 1.5));
    for (const Segment& s : grower.segments) {
        const double r = s.toWidth * shape.knob / 2;
        if (s.tip)
            painter.drawEllipse(s.to + QPointF(-0.2, -0.3), r, r);
    }
}

namespace {

constexpr int FanEdge = 24;       // points along the fan's rounded outer edge
constexpr double FanSpread = 1.9; // the fan's opening angle, in radians
constexpr double MeshStep = 3.2;  // the lattice's spacing, in pixels

QPointF fanPoint(const Plant& plant, QPointF root, double u) {
    const double angle = Up + u * FanSpread;
    const double wobble = 0.9 + 0.1 * std::sin(u * 17.0 + plant.seed);
    const double reach = plant.height * 0.82 * (1.0 - 0.5 * u * u) * wobble;
    return root + QPointF(std::cos(angle) * 1.1, std::sin(angle)) * reach;
}

// A rib from one point to another, bowing a little, thinning from `width` to a hair.
void drawRib(QPainter& painter, const Plant& plant, QPointF from, QPointF to, double width, int id) {
    const QPointF bow = (from + to) / 2 + QPointF((seeded(plant.seed, id) - 0.5) * 3.0, 0);
    QPainterPath rib(from);
    rib.quadTo(bow, to);
    painter.setPen(QPen(shaded(plant.colour, 0.45), width + 1.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(rib.translated(0.4, 0.6));
    painter.setPen(QPen(shaded(plant.colour, 1.0 + 0.1 * width), width, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(rib);
}

void drawMesh(QPainter& painter, const Plant& plant, const QPainterPath& fan) {
    const QRectF box = fan.boundingRect();
    painter.save();
    painter.setClipPath(fan);
    QColor thread = shaded(plant.colour, 1.1);
    thread.setAlpha(170);
    painter.setPen(QPen(thread, 0.7));
    for (double d = -box.height(); d < box.width() + box.height(); d += MeshStep) {
        const double jitter = (seeded(plant.seed, static_cast<int>(d) + 300) - 0.5) * 1.2;
        painter.drawLine(QPointF(box.left() + d + jitter, box.bottom()),
                         QPointF(box.left() + d - box.height() * 0.6, box.top()));
        painter.drawLine(QPointF(box.left() + d - jitter, box.bottom()),
                         QPointF(box.left() + d + box.height() * 0.6, box.top()));
    }
    painter.restore();
}

} // namespace

// A sea fan: a rounded fan of fine lattice over a faint membrane, held by ribs that fork out from
// a short stalk.
void drawSeaFan(QPainter& painter, const Plant& plant, QPointF base) {
    const QPointF root = base + QPointF(0, -plant.height * 0.16);
    QPainterPath fan(root);
    for (int i = 0; i <= FanEdge; ++i)
        fan.lineTo(fanPoint(plant, root, i / double(FanEdge) - 0.5));
    fan.closeSubpath();
    QLinearGradient glow(QPointF(0, root.y() - plant.height * 0.8), QPointF(0, root.y()));
    glow.setColorAt(0.0, shaded(plant.colour, 0.9));
    glow.setColorAt(1.0, shaded(plant.colour, 0.35));
    painter.setPen(Qt::NoPen);
    painter.setOpacity(0.5);
    painter.setBrush(glow);
    painter.drawPath(fan);
    painter.setOpacity(1.0);
    drawMesh(painter, plant, fan);
    painter.setBrush(Qt::NoBrush);
    constexpr int Trunks = 3, Twigs = 4;
    for (int t = 0; t < Trunks; ++t) {
        const double tu = (t - 1) * 0.3;
        const QPointF fork = root + (fanPoint(plant, root, tu) - root) * 0.38;
        for (int k = 0; k < Twigs; ++k) {
            const double u = tu + (k - 1.5) * 0.09;
            drawRib(painter, plant, fork, fanPoint(plant, root, u), 1.0, t * 10 + k);
        }
        drawRib(painter, plant, root, fork, 2.0, t + 50);
    }
    drawRib(painter, plant, base, root, 2.8, 60);
}

} // namespace art::seafloor
