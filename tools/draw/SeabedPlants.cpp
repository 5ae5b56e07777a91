#include "tools/draw/SeabedPlants.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace art::seafloor {

namespace {

constexpr double Up = -std::numbers::pi / 2;

std::uint32_t mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    return h ^ (h >> 16);
}

double seeded(std::uint32_t seed, int n) {
    return unit(n, 0, seed * 977u + 13u);
}

QColor shaded(QRgb colour, double light) {
    const QColor c(colour);
    return light >= 1.0 ? c.lighter(static_cast<int>(100 * light)) : c.darker(static_cast<int>(100 / light));
}

// A coral branch and, below the last level, its forks; branches thin and lighten towards the tips.
// The whole tree is drawn twice, a dark rim first and the lit core over it, so joints stay clean.
struct Brancher {
    QPainter& painter;
    const Plant& plant;
    double spread;
    int forks;
    bool rim = true;

    void grow(QPointF from, double angle, double length, double width, int depth, int id) const {
        const double bend = (seeded(plant.seed, id) - 0.5) * 0.5;
        const QPointF to = from + QPointF(std::cos(angle + bend), std::sin(angle + bend)) * length;
        const QColor colour =
            rim ? shaded(plant.colour, 0.45) : shaded(plant.colour, 0.8 + 0.1 * (4 - depth));
        painter.setPen(QPen(colour, rim ? width + 1.6 : width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(from, to);
        if (depth == 0) {
            painter.setPen(QPen(rim ? colour : shaded(plant.colour, 1.35), (rim ? width + 1.6 : width) * 1.3,
                                Qt::SolidLine, Qt::RoundCap));
            painter.drawPoint(to);
            return;
        }
        for (int i = 0; i < forks; ++i) {
            const double offset = forks == 1 ? 0.0 : spread * (i / (forks - 1.0) - 0.5);
            const double jitter = (seeded(plant.seed, id * 7 + i) - 0.5) * 0.35;
            const double shrink = 0.68 + 0.15 * seeded(plant.seed, id * 11 + i);
            grow(to, angle + offset + jitter, length * shrink, std::max(1.2, width * 0.72), depth - 1,
                 id * 4 + i + 1);
        }
    }
};

void drawCoral(QPainter& painter, const Plant& plant, QPointF base, double spread, int forks, double trunk,
               double width, int depth) {
    for (bool rim : {true, false})
        Brancher{painter, plant, spread, forks, rim}.grow(base, Up, plant.height * trunk, width, depth, 0);
}

void drawWeed(QPainter& painter, const Plant& plant, QPointF base) {
    const double phase = seeded(plant.seed, 1) * 6.0;
    const double sway = 3.0 + 5.0 * seeded(plant.seed, 2);
    QPainterPath stem(base);
    constexpr int Steps = 16;
    for (int i = 1; i <= Steps; ++i) {
        const double t = i / double(Steps);
        stem.lineTo(base + QPointF(sway * std::sin(phase + t * 4.0) * t, -plant.height * t));
    }
    painter.setPen(QPen(shaded(plant.colour, 0.6), 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(stem);
    painter.setPen(QPen(QColor(plant.colour), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(stem);
    // Blades leaning up and out, alternating sides, shorter towards the tip.
    for (int i = 2; i < Steps; i += 2) {
        const QPointF at = stem.pointAtPercent(i / double(Steps));
        const double side = (i / 2) % 2 == 0 ? 1.0 : -1.0;
        const double reach = 9.0 * (1.0 - i / double(Steps)) + 3.0;
        QPainterPath blade(at);
        blade.quadTo(at + QPointF(side * reach * 0.9, -reach * 0.2), at + QPointF(side * reach, -reach));
        painter.setPen(
            QPen(shaded(plant.colour, i % 4 == 0 ? 1.25 : 0.85), 2.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(blade);
    }
}

void drawTubes(QPainter& painter, const Plant& plant, QPointF base) {
    constexpr int Tubes = 4;
    for (int i = 0; i < Tubes; ++i) {
        const double x = base.x() + (i - 1.5) * 6.0 + seeded(plant.seed, i) * 2.0;
        const double h = plant.height * (0.55 + 0.45 * seeded(plant.seed, i + 9));
        const QRectF body(x - 2.5, base.y() - h, 5.0, h);
        QLinearGradient light(body.topLeft(), body.topRight());
        light.setColorAt(0.0, shaded(plant.colour, 0.6));
        light.setColorAt(0.4, shaded(plant.colour, 1.2));
        light.setColorAt(1.0, shaded(plant.colour, 0.5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(light);
        painter.drawRoundedRect(body, 2.0, 2.0);
        painter.setBrush(shaded(plant.colour, 1.5));
        painter.drawEllipse(QRectF(x - 3.0, base.y() - h - 1.5, 6.0, 3.0));
    }
}

void drawPebble(QPainter& painter, const Plant& plant, QPointF base) {
    const QRectF stone(base.x() - plant.height, base.y() - plant.height * 0.6, plant.height * 2.0,
                       plant.height * 1.1);
    QRadialGradient light(stone.center() - QPointF(plant.height * 0.4, plant.height * 0.3),
                          plant.height * 1.4);
    light.setColorAt(0.0, shaded(plant.colour, 1.4));
    light.setColorAt(1.0, shaded(plant.colour, 0.55));
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    painter.drawEllipse(stone);
}

void drawStarfish(QPainter& painter, const Plant& plant, QPointF base) {
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? plant.height : plant.height * 0.4;
        const double a = Up + i * std::numbers::pi / 5;
        const QPointF p = base + QPointF(r * std::cos(a), r * std::sin(a) * 0.55);
        i == 0 ? star.moveTo(p) : star.lineTo(p);
    }
    star.closeSubpath();
    painter.setPen(QPen(shaded(plant.colour, 0.6), 1.0));
    painter.setBrush(QColor(plant.colour));
    painter.drawPath(star);
}

} // namespace

double unit(int x, int y, std::uint32_t seed) {
    const std::uint32_t h = mix(static_cast<std::uint32_t>(x) * 0x9E3779B1u ^
                                mix(static_cast<std::uint32_t>(y) + seed * 0x85EBCA77u));
    return (h >> 8) / double(1u << 24);
}

void drawPlant(QPainter& painter, const Plant& plant, int baseRow) {
    const QPointF base(plant.x, baseRow);
    // Trunk lengths chosen so the forks' tips end about plant.height above the base.
    switch (plant.kind) {
    case PlantKind::Weed:
        return drawWeed(painter, plant, base);
    case PlantKind::BranchCoral:
        return drawCoral(painter, plant, base, 1.1, 3, 0.42, 5.0, 3);
    case PlantKind::FanCoral:
        return drawCoral(painter, plant, base, 1.5, 3, 0.38, 3.0, 3);
    case PlantKind::KnobCoral:
        return drawCoral(painter, plant, base, 1.2, 2, 0.45, 5.5, 2);
    case PlantKind::TubeCoral:
        return drawTubes(painter, plant, base);
    case PlantKind::Pebble:
        return drawPebble(painter, plant, base);
    case PlantKind::Starfish:
        return drawStarfish(painter, plant, base);
    }
}

} // namespace art::seafloor
