/*
 * Draws one plant, stone or sea creature at a given foot row, choosing the routine by its kind;
 * branching corals, fans, mounds, anemones, rocks and shells go to the functions of
 * SeabedCorals.h. Variation comes from seeded, a pure hash of the plant's seed and a number, not
 * from a running generator. The same plant therefore comes out the same on each call, which lets
 * fitTallest measure it on a scratch image before it is painted. Tones come from the plant's
 * single colour through shaded.
 */
#include "tools/draw/SeabedPlants.h"

#include "tools/draw/SeabedCorals.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace art::seafloor {

namespace {

constexpr double Up = -std::numbers::pi / 2;
constexpr int FrondSteps = 24;
constexpr double CurlStart = 0.8; // the part of a frond's length after which its tip curls over

// Each step can be undone (xor with a right shift, product with an odd number), so two different
// inputs cannot give the same result.
std::uint32_t mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    return h ^ (h >> 16);
}

struct Frond {
    QPointF base;
    double height, width, phase, sway, curl;
};

// t runs from 0 at the base to 1 at the tip. Sway is multiplied by t, so the foot stays put. Past
// CurlStart, s climbs from 0 to 1 and bends the tip sideways and down: with height 40 the frond
// stands 32 high at t = 0.8, 35.5 at 0.9 and 36 at 1.
QPointF spine(const Frond& f, double t) {
    const double s = std::max(0.0, t - CurlStart) / (1.0 - CurlStart);
    return f.base + QPointF(f.sway * std::sin(f.phase + t * 3.5) * t + f.curl * 7.0 * s * s,
                            -f.height * t + 4.0 * s * s * s);
}

// A frond is a ribbon narrowing to its tip, outlined dark, lit down its left side.
void drawFrond(QPainter& painter, QRgb colour, const Frond& f) {
    std::vector<QPointF> points, normals;
    for (int i = 0; i <= FrondSteps; ++i) {
        const double t = i / double(FrondSteps);
        // The direction is taken across a short stretch around t, clamped so that both ends use a
        // one-sided stretch.
        const QPointF d = spine(f, std::min(1.0, t + 0.01)) - spine(f, std::max(0.0, t - 0.01));
        // The floor keeps the division below from failing if the two samples coincide.
        const double length = std::max(0.001, std::hypot(d.x(), d.y()));
        points.push_back(spine(f, t));
        // Half the ribbon's thickness: a width of 4 gives 2.25 at the base and 0.75 at the tip.
        normals.push_back(QPointF(-d.y() / length, d.x() / length) * (f.width * (1.0 - 0.75 * t) + 0.5) *
                          0.5);
    }
    // Runs up one side and back down the other to close the outline. scale narrows the ribbon
    // about its spine without shortening it.
    const auto ribbon = [&](double scale, QPointF shift) {
        QPolygonF outline;
        for (std::size_t i = 0; i < points.size(); ++i)
            outline << points[i] + normals[i] * scale + shift;
        // The test comes before the decrement, so the body sees the last index down to 0 and the
        // unsigned counter does not wrap inside it.
        for (std::size_t i = points.size(); i-- > 0;)
            outline << points[i] - normals[i] * scale + shift;
        return outline;
    };
    // Painted from widest to narrowest: the 0.7 body leaves the dark ribbon showing as a rim, and
    // the 0.25 highlight goes over the body.
    painter.setPen(Qt::NoPen);
    painter.setBrush(shaded(colour, 0.5));
    painter.drawPolygon(ribbon(1.0, {}).united(ribbon(1.0, QPointF(0.6, 0.6))));
    painter.setBrush(QColor(colour));
    painter.drawPolygon(ribbon(0.7, {}));
    painter.setBrush(shaded(colour, 1.35));
    painter.drawPolygon(ribbon(0.25, QPointF(-f.width * 0.15, 0)));
}

// A weed: two or three fronds from one holdfast, of different heights, widths and curls.
void drawWeed(QPainter& painter, const Plant& plant, QPointF base) {
    // An even seed gives two fronds, set 1.5 pixels either side of the base; an odd one gives
    // three, at -3, 0 and 3.
    const int fronds = 2 + static_cast<int>(plant.seed % 2);
    for (int i = 0; i < fronds; ++i) {
        // The first frond has the full height, the others 0.55 to 0.85 of it. The offsets 10 to 50
        // give each trait its own hash inputs, so they vary independently.
        const double h = plant.height * (i == 0 ? 1.0 : 0.55 + 0.3 * seeded(plant.seed, i + 10));
        const Frond frond{base + QPointF((i - (fronds - 1) / 2.0) * 3.0, 0),
                          h,
                          2.2 + 3.2 * seeded(plant.seed, i + 20),
                          seeded(plant.seed, i + 30) * 6.0,
                          2.5 + 5.0 * seeded(plant.seed, i + 40),
                          seeded(plant.seed, i + 50) < 0.5 ? -1.0 : 1.0};
        drawFrond(painter, plant.colour, frond);
    }
}

void drawTubes(QPainter& painter, const Plant& plant, QPointF base) {
    constexpr int Tubes = 4;
    for (int i = 0; i < Tubes; ++i) {
        // Tube centres start at -9, -3, 3 and 9 and shift right by up to 2, so neighbours can
        // overlap; the later tube is then in front.
        const double x = base.x() + (i - 1.5) * 6.0 + seeded(plant.seed, i) * 2.0;
        const double h = plant.height * (0.55 + 0.45 * seeded(plant.seed, i + 9));
        const QRectF body(x - 2.8, base.y() - h, 5.6, h);
        QLinearGradient light(body.topLeft(), body.topRight());
        light.setColorAt(0.0, shaded(plant.colour, 0.55));
        light.setColorAt(0.35, shaded(plant.colour, 1.2));
        light.setColorAt(1.0, shaded(plant.colour, 0.45));
        painter.setPen(QPen(shaded(plant.colour, 0.35), 0.8));
        painter.setBrush(light);
        painter.drawRoundedRect(body, 2.0, 2.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shaded(plant.colour, 1.5)); // the lit lip, and the dark opening inside it
        painter.drawEllipse(QRectF(x - 3.2, base.y() - h - 1.6, 6.4, 3.2));
        painter.setBrush(shaded(plant.colour, 0.3));
        painter.drawEllipse(QRectF(x - 1.8, base.y() - h - 0.9, 3.6, 1.6));
    }
}

void drawPebble(QPainter& painter, const Plant& plant, QPointF base) {
    // height acts as the half-width: 5 gives a stone 10 wide and 5.5 tall, with 2.5 of that below
    // the base.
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
        // Even points are arm tips and odd ones the notches between them, 36 degrees apart. The
        // 0.55 on y flattens the star as if it lay on the sand: at height 6 the top arm reaches
        // 3.3 up.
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

// Staghorn: long forking arms; finger coral: few, thick, with swollen tips.
constexpr BranchShape Staghorn{3, 1.25, 0.3, 7.5, 2.4, 3, 1.35};
// Two forks over two levels end in 4 tips, against 27 for Staghorn's three over three.
constexpr BranchShape Finger{2, 1.0, 0.42, 6.5, 4.0, 2, 1.15};

} // namespace

// Keeping the top 24 bits and dividing by 2^24 gives a value from 0 up to but not including 1.
// Negative coordinates are fine, since the casts and products wrap as unsigned.
double unit(int x, int y, std::uint32_t seed) {
    const std::uint32_t h = mix(static_cast<std::uint32_t>(x) * 0x9E3779B1u ^
                                mix(static_cast<std::uint32_t>(y) + seed * 0x85EBCA77u));
    return (h >> 8) / double(1u << 24);
}

double seeded(std::uint32_t seed, int n) {
    return unit(n, 0, seed * 977u + 13u);
}

// Qt's darker divides brightness, hence the reciprocal: 0.5 becomes darker(200), half as bright.
// light must be above zero.
QColor shaded(QRgb colour, double light) {
    const QColor c(colour);
    return light >= 1.0 ? c.lighter(static_cast<int>(100 * light)) : c.darker(static_cast<int>(100 / light));
}

// The foot row is the base and plants grow towards smaller y. There is no default case, so a new
// kind draws nothing until it gets one here.
void drawPlant(QPainter& painter, const Plant& plant, int baseRow) {
    const QPointF base(plant.x, baseRow);
    switch (plant.kind) {
    case PlantKind::Weed:
        return drawWeed(painter, plant, base);
    case PlantKind::BranchCoral:
        return drawBranching(painter, plant, base, Staghorn);
    case PlantKind::FanCoral:
        return drawSeaFan(painter, plant, base);
    case PlantKind::KnobCoral:
        return drawBranching(painter, plant, base, Finger);
    case PlantKind::TubeCoral:
        return drawTubes(painter, plant, base);
    case PlantKind::BrainCoral:
        return drawMound(painter, plant, base, true);
    case PlantKind::BoulderCoral:
        return drawMound(painter, plant, base, false);
    case PlantKind::Anemone:
        return drawAnemone(painter, plant, base);
    case PlantKind::Rock:
        return drawRock(painter, plant, base);
    case PlantKind::Pebble:
        return drawPebble(painter, plant, base);
    case PlantKind::Shell:
        return drawShell(painter, plant, base);
    case PlantKind::Starfish:
        return drawStarfish(painter, plant, base);
    }
}

} // namespace art::seafloor
