/*
 * Draws six small fish icons, chosen by number through smallFish. Each drawing starts from a blank
 * icon, paints fins first so that the body hides their roots, then adds markings clipped to the
 * body and an eye on top. The painter is ended before finish processes the pixels. Work after that
 * step, such as the holes in the fins or the idol's sheen, acts on the finished mask and has to
 * respect it.
 */
#include "tools/draw/Artwork.h"
#include "tools/draw/IconDrawing.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

// The three reef fish are drawn facing right; their leftward twins are mirror images (the Moorish idol's
// twin without its shading). Each fish is painted smooth, then its alpha is snapped to 0 or 255 so the
// stored mask is exactly the drawn one, and its rim is darkened so it keeps an outline at 32x32.
namespace art {

namespace {

using namespace icon;

constexpr int ThinKeep = 75; // spines and streamers one pixel thick stay light

// Light from above: brightens the top of a body and darkens its belly.
void shade(QPainter& painter, const QPainterPath& shape, qreal top, qreal bottom) {
    // The callers pass rows near the body's own top and bottom, such as 7 and 37 for the
    // butterflyfish, whose knots span 5.6 to 39.
    icon::shade(painter, shape, QPointF(0, top), QPointF(0, bottom), 90, 110);
}

// Ellipses are also stroked with the current pen, so a pen left over from fins or markings would
// ring the eye. The calls come after the body clip is lifted.
void eye(QPainter& painter, QPointF centre, qreal radius, const QColor& iris) {
    painter.setBrush(iris);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(QColor(10, 10, 14));
    painter.drawEllipse(centre, radius * 0.6, radius * 0.6);
    // Rounding down puts the glint on one whole pixel, where anti-aliasing can't blur it. A centre
    // of (34.5, 16.5) with radius 2.3 gives pixel (33, 15).
    painter.setBrush(Qt::white);
    painter.drawRect(
        QRectF(std::floor(centre.x() - radius * 0.45), std::floor(centre.y() - radius * 0.5), 1, 1));
}

// Windows of water in a fin's membrane: pixels of one column the given depths below its top.
void punchBelowTop(QImage& image, int x, std::initializer_list<int> depths) {
    // The scan finds the fin's edge in this column once, before any hole is made, so all depths
    // count from the same row. With the top at row 3, depths 1 and 3 clear rows 4 and 6 and leave
    // the rim at row 3 intact.
    int top = 0;
    while (top < IconSize && !opaqueAt(image, x, top))
        ++top;
    for (int depth : depths)
        image.setPixel(x, top + depth, 0u);
}

// ---- NE1: a longnose butterflyfish ----

const std::vector<Knot> ButterflyBody{{9, 18.5, true}, {10, 13},         {13.5, 8},        {20, 5.6},
                                      {26, 5.6},       {31, 7.5},        {34.5, 11.5},     {37.5, 16.2},
                                      {42, 18.6},      {49, 19.6, true}, {49, 21.6, true}, {42, 22},
                                      {37.5, 23.5},    {34, 27.5},       {29, 32.5},       {22.5, 36.5},
                                      {16, 39, true},  {11.5, 31},       {9, 24, true}};

// Spine tips of the dorsal fin, from the rear; the spines stand on whole pixel columns.
constexpr QPointF ButterflySpines[] = {{15, 4.6}, {17, 3.4}, {19, 2.5}, {21, 1.8}, {23, 1.3},
                                       {25, 1.2}, {27, 1.6}, {29, 2.4}, {31, 3.6}, {33, 5.2}};

// The membrane's upper edge is a zigzag with two points for each spine, both below its tip, so the
// spines stand clear of it. The tip (15, 4.6) adds (14, 7.0) and (15.6, 5.4). The straight lower
// edge on row 12 disappears under the body.
void butterflyDorsal(QPainter& painter) {
    QPolygonF membrane{QPointF(14, 12)};
    for (QPointF tip : ButterflySpines)
        membrane << QPointF(tip.x() - 1, tip.y() + 2.4) << QPointF(tip.x() + 0.6, tip.y() + 0.8);
    membrane << QPointF(34, 12);
    painter.setBrush(QColor(244, 192, 0));
    painter.drawPolygon(membrane);
    painter.setPen(QPen(QColor(255, 222, 60), 1.0, Qt::SolidLine, Qt::FlatCap));
    // Half a pixel to the right centres the line on a pixel column: a spine at 15 covers exactly
    // 15 to 16. The flat cap stops it at the tip's height.
    for (QPointF tip : ButterflySpines)
        painter.drawLine(QPointF(tip.x() + 0.5, 12), QPointF(tip.x() + 0.5, tip.y()));
    painter.setPen(Qt::NoPen);
}

void butterflyFins(QPainter& painter) {
    // The rear knots lie at x = -1, beyond the left edge, so the tail's points run out of the
    // picture. Its front edge at x = 10 is covered by the body.
    const QPainterPath tail =
        curve({{10, 17.5, true}, {10, 24.5, true}, {-1, 30, true}, {1.5, 21}, {-1, 11, true}});
    painter.fillPath(tail, QColor(222, 230, 236));
    painter.setPen(QPen(QColor(176, 188, 198), 0.8));
    for (qreal y : {13.0, 17.0, 21.0, 25.0, 29.0})
        painter.drawLine(QPointF(9.5, 21), QPointF(1, y));
    painter.setPen(Qt::NoPen);
    painter.fillPath(polygon({{27, 31}, {30.5, 31.5}, {26.5, 39.5}}), QColor(250, 200, 0));
    butterflyDorsal(painter);
}

void butterflyHead(QPainter& painter, const QPainterPath& body) {
    painter.save();
    // IntersectClip narrows a clip already on the painter, where the default operation would
    // replace it.
    painter.setClipPath(body, Qt::IntersectClip);
    // The mask reaches well outside the body and relies on the clip for its outer edge. Its lower
    // edge shares three points with the pale throat below, so no yellow shows between them; move
    // those points in both polygons together.
    painter.fillPath(polygon({{26, -1}, {49, -1}, {49, 20.7}, {37, 20.3}, {30.5, 21}, {26.5, 7}}),
                     QColor(14, 14, 18));
    QLinearGradient pale(0, 20, 0, 32);
    pale.setColorAt(0, QColor(236, 240, 244));
    pale.setColorAt(1, QColor(178, 186, 196));
    painter.fillPath(polygon({{30.5, 21}, {37, 20.3}, {49, 20.7}, {49, 34}, {31.5, 34}}), pale);
    painter.setBrush(QColor(10, 10, 10));
    painter.drawEllipse(QPointF(14.5, 31), 2.2, 2.2);
    painter.restore();
    eye(painter, QPointF(34.5, 16.5), 2.3, QColor(96, 116, 150));
}

QImage butterflyfish() {
    QImage image = blankIcon();
    QPainter painter(&image);
    prepare(painter, QRect(0, 1, IconSize, 38));
    butterflyFins(painter);
    const QPainterPath body = curve(ButterflyBody);
    QLinearGradient yellow(0, 7, 0, 37);
    yellow.setColorAt(0, QColor(255, 228, 70));
    yellow.setColorAt(1, QColor(240, 176, 0));
    painter.fillPath(body, yellow);
    shade(painter, body, 7, 37);
    // The head goes on after the shading, so its black and pale areas keep their own colours.
    butterflyHead(painter, body);
    painter.end();
    QImage fish = finish(image, ThinKeep);
    // Spines stand on odd columns from 15 to 33, so one column to the left is the gap beside each:
    // 14, 16 and so on to 32. The holes open the membrane without breaking a spine.
    for (QPointF tip : ButterflySpines)
        punchBelowTop(fish, static_cast<int>(tip.x()) - 1, {1, 3});
    return fish;
}

// ---- NE2 and NE4: a Moorish idol ----

const std::vector<Knot> IdolBody{
    {10, 24.5, true}, {14, 20},     {18.5, 14.5},    {22.5, 8.5}, {25.5, 4.5, true}, {29.5, 7.5},
    {33.5, 12},       {37, 17.5},   {40, 22.6},      {44, 24.4},  {49, 25.2, true},  {49, 27.8, true},
    {44, 28},         {40.5, 29.6}, {38, 33.5},      {33, 38.5},  {28, 43},          {24, 49, true},
    {20.5, 42.5},     {16, 36},     {10, 30.5, true}};

// Upright bands from the eye back: each reaches from the band before it back to its own rear edge,
// given where that edge meets the top and the bottom of the frame.
struct Band {
    // The edge's x at row -1.
    qreal top;
    // The edge's x at row 49; the straight line between the two gives the band its slant.
    qreal bottom;
    QColor colour;
};
// The order matters: the bands run from front to back, and each takes its front edge from the one
// before. Changing one rear edge therefore also moves the front of the next band.
const Band IdolBands[] = {{29, 28, QColor(12, 12, 14)},
                          {25, 24, QColor(246, 246, 240)},
                          {17.5, 16.5, QColor(255, 214, 20)},
                          {12.5, 11.5, QColor(12, 12, 14)},
                          {10.5, 10, QColor(250, 226, 90)}};

void idolBands(QPainter& painter, const QPainterPath& body) {
    painter.save();
    painter.setClipPath(body, Qt::IntersectClip);
    painter.fillPath(body, QColor(240, 238, 226));
    qreal front = 37.5, frontLow = 35.5; // the black band through the eye begins here
    // The first band spans 29 to 37.5 at the top and 28 to 35.5 at the bottom; the second then
    // spans 25 to 29 and 24 to 28.
    for (const Band& band : IdolBands) {
        painter.fillPath(polygon({{band.top, -1}, {front, -1}, {frontLow, 49}, {band.bottom, 49}}),
                         band.colour);
        front = band.top;
        frontLow = band.bottom;
    }
    // Painted after the bands, this patch turns their upper ends white where the streamer leaves
    // the back.
    painter.fillPath(polygon({{17, -1}, {29.5, -1}, {29.5, 11}, {24, 11.5}, {17, 15}}),
                     QColor(246, 246, 240));
    painter.setBrush(QColor(255, 176, 30));
    painter.drawEllipse(QPointF(42.5, 24.4), 2.6, 1.6);
    painter.restore();
}

void idolFins(QPainter& painter) {
    const QPainterPath tail =
        curve({{11, 24, true}, {11, 31, true}, {1.5, 37, true}, {4, 27.5}, {1.5, 18, true}});
    painter.fillPath(tail, QColor(236, 236, 228));
    // A smaller copy of the tail's outline inside the pale one leaves a light rim along the rear
    // edge.
    painter.fillPath(
        curve({{10.5, 25.5, true}, {10.5, 29.5, true}, {4.6, 33, true}, {6.5, 27.5}, {4.6, 22, true}}),
        QColor(14, 14, 16));
    painter.fillPath(polygon({{31, 36}, {35.5, 37}, {31.5, 44.5}}), QColor(14, 14, 16));
    // The upper edge runs back to x = -1 and the lower edge returns below it, leaving the streamer
    // 1.9 pixels deep at the picture's edge. Its root lies inside the body, which is painted over
    // it.
    QPainterPath streamer(QPointF(27, 6.5));
    streamer.cubicTo(QPointF(25, 0.8), QPointF(14, 0.6), QPointF(-1, 1.4));
    streamer.lineTo(QPointF(-1, 3.3));
    streamer.cubicTo(QPointF(12, 2.6), QPointF(21, 3.2), QPointF(23.5, 7.5));
    streamer.closeSubpath();
    painter.fillPath(streamer, QColor(246, 246, 240));
}

QImage idolBase() {
    QImage image = blankIcon();
    QPainter painter(&image);
    prepare(painter, QRect(0, 1, IconSize, 47));
    idolFins(painter);
    const QPainterPath body = curve(IdolBody);
    idolBands(painter, body);
    eye(painter, QPointF(33.5, 20), 2.2, QColor(120, 120, 110));
    painter.end();
    return finish(image, ThinKeep);
}

// The rightward idol carries a sheen: grey down the front of its black bands, cream on the yellow,
// blue in the shadow of the white.
QImage idolShaded(QImage image) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // SourceAtop colours only where the fish already has pixels and leaves their alpha unchanged,
    // so anti-aliased strokes can't soften or widen the finished mask.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.setPen(QPen(QColor(84, 86, 92), 1.0, Qt::SolidLine, Qt::FlatCap));
    // These strokes follow the slant of the bands, just behind the front edges at 37.5 and 17.5;
    // if the band table changes, they must move too.
    painter.drawLine(QPointF(37, 14), QPointF(35.6, 29));
    painter.drawLine(QPointF(16, 16), QPointF(15.5, 34));
    painter.setPen(QPen(QColor(250, 240, 196), 1.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(23.5, 13.5), QPointF(23.5, 25));
    painter.drawLine(QPointF(22.5, 15), QPointF(22.5, 20));
    painter.setPen(QPen(QColor(176, 204, 232), 1.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(25.5, 30), QPointF(25, 44));
    painter.drawLine(QPointF(26.5, 34), QPointF(26.5, 42));
    QPainterPath under(QPointF(22.5, 6));
    under.cubicTo(QPointF(20, 3.1), QPointF(12, 2.6), QPointF(0, 3.3));
    painter.drawPath(under);
    // Ended by hand because the painter would otherwise still be attached to the image while it is
    // being returned.
    painter.end();
    return image;
}

// ---- NE3 and NE6: a striped angelfish ----

const std::vector<Knot> AngelBody{
    {8.5, 23, true}, {10.5, 17.5}, {14, 13.8},   {19, 11.9},       {25, 11.6},     {31, 12.5},
    {35.8, 14.4},    {40.5, 18},   {44.5, 22.5}, {49, 25.4, true}, {49, 28, true}, {44.5, 30.5},
    {40, 35.5},      {33, 39.6},   {25, 40.5},   {17, 37.6},       {12, 33.5},     {8.5, 29, true}};

// Tips of the spines standing out of the front of the dorsal fin.
constexpr QPointF AngelSpines[] = {{26, 10.2}, {28, 10}, {30, 10},  {32, 10.3},
                                   {34, 11},   {36, 12}, {38, 13.5}};

// Lengthwise stripes from the back down, each given by its top edge at the tail end and mid-body.
struct Stripe {
    qreal end;
    qreal middle;
    QColor colour;
};
// Listed from the back down because each stripe is later overpainted by the ones below it.
const Stripe AngelStripes[] = {{15, 10, QColor(255, 214, 30)},     {18.5, 13.8, QColor(40, 96, 214)},
                               {21.5, 17.5, QColor(255, 214, 30)}, {24, 21, QColor(40, 96, 214)},
                               {26.5, 24.5, QColor(255, 214, 30)}, {29, 28, QColor(126, 56, 176)},
                               {31.5, 31.5, QColor(250, 200, 40)}, {34, 34.5, QColor(126, 56, 176)},
                               {36.5, 37.5, QColor(250, 200, 40)}, {39, 40.2, QColor(126, 56, 176)}};

void angelStripes(QPainter& painter, const QPainterPath& body) {
    painter.save();
    painter.setClipPath(body, Qt::IntersectClip);
    // Each stripe fills everything below its top edge, and the next covers all but a strip of it.
    // At mid-body the first yellow begins at 10 and the blue at 13.8, so 3.8 pixels of yellow
    // remain.
    for (const Stripe& stripe : AngelStripes) {
        QPainterPath below(QPointF(-1, stripe.end));
        // A quadratic curve reaches a quarter of each end plus half the control point at its
        // middle. For 15 and 10 the control is 5, and (15 + 2 * 5 + 15) / 4 = 10, so the edge
        // passes through the given middle.
        below.quadTo(QPointF(24, 2 * stripe.middle - stripe.end), QPointF(49, stripe.end));
        below.lineTo(49, 49);
        below.lineTo(-1, 49);
        painter.fillPath(below, stripe.colour);
    }
    painter.restore();
}

void angelFace(QPainter& painter, const QPainterPath& body) {
    painter.save();
    painter.setClipPath(body, Qt::IntersectClip);
    painter.fillPath(curve({{37, 11}, {35.2, 24}, {37.5, 39}, {50, 39}, {50, 11}}), QColor(176, 220, 244));
    painter.fillPath(curve({{37.5, 11}, {41.8, 11}, {42.6, 24}, {40.5, 33}, {38, 24}}), QColor(58, 62, 72));
    // Set between save and restore, so this pen is gone before the eye is drawn.
    painter.setPen(QPen(QColor(58, 62, 72), 1.2));
    painter.drawLine(QPointF(44, 27.6), QPointF(49, 27));
    painter.restore();
    eye(painter, QPointF(40.4, 21.5), 2.2, QColor(250, 204, 40));
}

void angelFins(QPainter& painter) {
    // The gradient runs from the tail's root at x = 9 to the left edge. Its 0.6 stop falls at x =
    // 3.6, so only the outer part turns blue.
    QLinearGradient tail(9, 0, 0, 0);
    tail.setColorAt(0.0, QColor(255, 210, 30));
    tail.setColorAt(0.6, QColor(255, 190, 20));
    tail.setColorAt(1.0, QColor(60, 120, 220));
    painter.fillPath(curve({{9.5, 22, true}, {9.5, 30, true}, {-1, 37.5, true}, {0.5, 26}, {-1, 14.5, true}}),
                     tail);
    painter.setPen(QPen(QColor(255, 214, 40), 1.0, Qt::SolidLine, Qt::FlatCap));
    for (QPointF tip : AngelSpines)
        painter.drawLine(QPointF(tip.x() + 0.5, 15), QPointF(tip.x() + 0.5, tip.y()));
    painter.setPen(Qt::NoPen);
    const QColor green(46, 168, 74);
    painter.fillPath(curve({{31, 39, true}, {24, 44.2}, {15.5, 42.5}, {9.5, 31, true}, {16, 36}}), green);
    painter.fillPath(polygon({{31, 37}, {35.5, 38}, {31.5, 49}}), green);
    painter.fillPath(polygon({{36, 27}, {33, 34.5}, {31, 31}}), QColor(120, 200, 110, 200));
}

QImage angelfish() {
    QImage image = blankIcon();
    QPainter painter(&image);
    prepare(painter, QRect(0, 10, IconSize, 37));
    angelFins(painter);
    const QPainterPath body = curve(AngelBody);
    angelStripes(painter, body);
    shade(painter, body, 12, 41);
    angelFace(painter, body);
    painter.end();
    QImage fish = finish(image, ThinKeep);
    // The holes go in the gaps to the right of the spines, columns 27 to 37. The last spine, at
    // 38, has no neighbour in front of it and is left out.
    for (QPointF tip : AngelSpines)
        if (tip.x() < 38)
            punchBelowTop(fish, static_cast<int>(tip.x()) + 1, {1});
    return fish;
}

} // namespace

QImage smallFish(int n) {
    switch (n) {
    case 1:
        return butterflyfish();
    case 2:
        return idolShaded(idolBase());
    case 3:
        return angelfish();
    // Starts from the unshaded base, so changes to idolShaded affect number 2 alone.
    case 4:
        return idolBase().mirrored(true, false);
    case 5:
        return butterflyfish().mirrored(true, false);
    case 6:
        return angelfish().mirrored(true, false);
    default:
        return {};
    }
}

} // namespace art
