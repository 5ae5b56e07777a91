/*
 * Paints mounds, anemones, rocks and shells, sizing them from a plant's height around a base
 * point. Rows grow downwards, so whatever stands up has a negative y offset. Irregular shapes come
 * from seeded choices, so a plant looks the same each time it is drawn. A mound uses one dome path
 * both as its outline and as the clip for its grooves or polyps, while an anemone is layered from
 * back to front. The functions leave their last pen and brush on the painter.
 */
#include "tools/draw/SeabedCorals.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

// The reef's rounded things: coral mounds, anemones, rocks and shells, each lit from above left.
namespace art::seafloor {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Up = -Pi / 2;
constexpr int OutlinePoints = 28;

// Callers put the centre above and left of the shape's middle, so the highlight falls there.
// Beyond the radius the gradient keeps its last, darkest colour.
QRadialGradient toplight(QRgb colour, QPointF centre, double radius) {
    QRadialGradient light(centre, radius);
    light.setColorAt(0.0, shaded(colour, 1.4));
    light.setColorAt(0.45, QColor(colour));
    light.setColorAt(1.0, shaded(colour, 0.42));
    return light;
}

// A dome over the base, a little lumpy; its lower part lies under the sand.
QPainterPath dome(const Plant& plant, QPointF base, double width) {
    const double phase = seeded(plant.seed, 1) * 2 * Pi;
    QPainterPath path;
    for (int i = 0; i <= OutlinePoints; ++i) {
        // From Pi to 2 Pi the sine is zero or negative, so the curve climbs from the left foot
        // over the summit at i = 14 and down to the right foot.
        const double a = Pi + Pi * i / OutlinePoints;
        // The lump scales the height alone, between 0.93 and 1.07, so the feet stay half a width
        // either side of the base.
        const double lump = 1.0 + 0.07 * std::sin(5 * a + phase);
        const QPointF p = base + QPointF(width / 2 * std::cos(a), plant.height * std::sin(a) * lump);
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// Brain coral's winding grooves: nested wavy arcs.
void drawGrooves(QPainter& painter, const Plant& plant, QPointF base, double width) {
    constexpr int Arcs = 4;
    // The arcs are open paths, and drawPath would fill them with the mound's gradient if its brush
    // were still set.
    painter.setBrush(Qt::NoBrush);
    for (int j = 1; j <= Arcs; ++j) {
        // Scales run from 1/4.6 = 0.22 to 4/4.6 = 0.87, leaving a margin between the outermost
        // groove and the dome's edge.
        const double scale = j / (Arcs + 0.6);
        QPainterPath groove;
        for (int i = 0; i <= OutlinePoints; ++i) {
            const double a = Pi + Pi * i / OutlinePoints;
            const double wobble = 1.0 + 0.1 * std::sin(9 * a + j * 1.7 + plant.seed);
            const QPointF p =
                base + QPointF(width / 2 * scale * wobble * std::cos(a), plant.height * scale * std::sin(a));
            i == 0 ? groove.moveTo(p) : groove.lineTo(p);
        }
        painter.setPen(QPen(shaded(plant.colour, 0.4), 1.1));
        painter.drawPath(groove);
        painter.setPen(QPen(shaded(plant.colour, 1.35), 0.7));
        painter.drawPath(groove.translated(-0.4, -0.9));
    }
}

// Boulder coral's polyps: small pits, each with a lit rim above it.
void drawPolyps(QPainter& painter, const Plant& plant, QPointF base, double width) {
    painter.setPen(Qt::NoPen);
    // Rows lie 3 pixels apart and stop short of the summit: a height of 10 gives rows at 3, 6 and
    // 9.
    for (int row = 1; row * 3 < plant.height; ++row) {
        const double y = base.y() - row * 3.0;
        // Half the dome's width at this row, from the ellipse equation. With height 10 and width
        // 23, row 2 gives 11.5 * 0.8 = 9.2.
        const double half = width / 2 * std::sqrt(std::max(0.0, 1.0 - std::pow(row * 3.0 / plant.height, 2)));
        for (double x = -half + 2 + (row % 2) * 1.5; x < half - 1.5; x += 3.2) {
            painter.setBrush(shaded(plant.colour, 1.35));
            painter.drawEllipse(QPointF(base.x() + x - 0.3, y - 0.5), 1.0, 0.8);
            painter.setBrush(shaded(plant.colour, 0.55));
            painter.drawEllipse(QPointF(base.x() + x, y), 0.8, 0.6);
        }
    }
}

// A soft tentacle: it rises, sways to one side and droops outwards at its tip.
void tentacle(QPainter& painter, const Plant& plant, QPointF from, double u, double length, int id) {
    // The offset of 40 keeps these choices apart from the tentacle lengths, which drawAnemone
    // takes from choices 0 to 14.
    const double sway = (seeded(plant.seed, id + 40) - 0.5) * length * 0.9;
    const double angle = Up + u * 1.3;
    const QPointF rise = from + QPointF(std::cos(angle), std::sin(angle)) * (length * 0.55);
    // The middle tentacle (u = 0) ends 0.75 of its length up; an outermost one (u = 0.5) ends only
    // 0.275 up but 0.65 out, before sway.
    const QPointF tip = from + QPointF(u * length * 1.3 + sway * 0.3, -length * (0.75 - std::abs(u) * 0.95));
    QPainterPath path(from);
    path.cubicTo(rise, tip + QPointF(sway, -length * 0.4), tip); // arching over like a fountain
    // Even ids are the front tentacles; this must match the order in which drawAnemone deals them
    // out.
    const bool front = id % 2 == 0;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(
        QPen(shaded(plant.colour, front ? 1.0 : 0.6), front ? 1.5 : 1.9, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shaded(plant.colour, front ? 1.6 : 1.1));
    painter.drawEllipse(tip, 1.0, 1.0);
}

} // namespace

void drawMound(QPainter& painter, const Plant& plant, QPointF base, bool grooved) {
    const double width = plant.height * 2.3;
    const QPainterPath shape = dome(plant, base, width);
    painter.setPen(QPen(shaded(plant.colour, 0.4), 1.2));
    painter.setBrush(
        toplight(plant.colour, base + QPointF(-width * 0.15, -plant.height * 0.85), width * 0.65));
    painter.drawPath(shape);
    // Save and restore confine the clip to this mound; otherwise it would cut off whatever is
    // painted next.
    painter.save();
    painter.setClipPath(shape);
    grooved ? drawGrooves(painter, plant, base, width) : drawPolyps(painter, plant, base, width);
    painter.restore();
}

// An anemone: a short column with soft tentacles spreading from its top, the back ones in shadow.
void drawAnemone(QPainter& painter, const Plant& plant, QPointF base) {
    constexpr int Tentacles = 15;
    const double column = plant.height * 0.38;
    const QPointF disc = base + QPointF(0, -column);
    QLinearGradient body(base + QPointF(-5, 0), base + QPointF(5, 0));
    body.setColorAt(0.0, shaded(plant.colour, 0.45));
    body.setColorAt(0.35, shaded(plant.colour, 0.95));
    body.setColorAt(1.0, shaded(plant.colour, 0.4));
    // The first pass draws the odd tentacles and then the column over their roots; the second lays
    // the even ones in front of it.
    for (bool front : {false, true}) {
        for (int i = front ? 0 : 1; i < Tentacles; i += 2) {
            const double u = i / (Tentacles - 1.0) - 0.5;
            const double length = plant.height * 0.6 * (0.6 + 0.5 * seeded(plant.seed, i));
            tentacle(painter, plant, disc + QPointF(u * 12.0, front ? 0.5 : -0.5), u, length, i);
        }
        if (!front) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(body);
            painter.drawPolygon(QPolygonF({base + QPointF(-4.5, 0), disc + QPointF(-5.5, 0),
                                           disc + QPointF(5.5, 0), base + QPointF(4.5, 0)}));
        }
    }
}

void drawRock(QPainter& painter, const Plant& plant, QPointF base) {
    constexpr int Corners = 9;
    // The centre is 0.45 of the height up but the half-height is about 0.6, so the rock's
    // underside dips a little below the base row.
    const QPointF centre = base + QPointF(0, -plant.height * 0.45);
    QPolygonF outline;
    for (int i = 0; i < Corners; ++i) {
        const double a = 2 * Pi * i / Corners;
        const double r = 0.8 + 0.25 * seeded(plant.seed, i);
        outline << centre +
                       QPointF(plant.height * 1.3 * r * std::cos(a), plant.height * 0.6 * r * std::sin(a));
    }
    painter.setPen(QPen(shaded(plant.colour, 0.45), 1.0));
    painter.setBrush(toplight(plant.colour, centre + QPointF(-plant.height * 0.4, -plant.height * 0.4),
                              plant.height * 1.5));
    painter.drawPolygon(outline);
}

// A shell lying on the sand: a low ribbed dome, its ribs meeting at the hinge.
void drawShell(QPainter& painter, const Plant& plant, QPointF base) {
    constexpr int Ribs = 7;
    const double r = plant.height;
    QPainterPath body(base + QPointF(-r, 0));
    // Qt counts angles anticlockwise, so sweeping -180 from 180 passes over the top. The box is
    // 1.6 r high, so the dome rises 0.8 r.
    body.arcTo(QRectF(base.x() - r, base.y() - r * 0.8, 2 * r, 1.6 * r), 180, -180);
    body.closeSubpath();
    painter.setPen(QPen(shaded(plant.colour, 0.5), 0.8));
    painter.setBrush(toplight(plant.colour, base + QPointF(-r * 0.3, -r * 0.6), r * 1.3));
    painter.drawPath(body);
    painter.setPen(QPen(shaded(plant.colour, 0.65), 0.6));
    // Ribs 0 and 7 would lie along the flat base, so only the six between them are drawn, ending
    // on the outline's own ellipse.
    for (int i = 1; i < Ribs; ++i) {
        const double a = Pi + Pi * i / Ribs;
        painter.drawLine(base + QPointF(0, 0.5), base + QPointF(r * std::cos(a), r * 0.8 * std::sin(a)));
    }
}

} // namespace art::seafloor
