#include "tools/draw/Artwork.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

// The swimmers are drawn in smooth shapes, then cut to each frame's figure box: the motion relies on
// where a figure starts and ends inside its black frame, so a clip (not the shapes) sets those edges.
namespace art {

namespace {

constexpr int FrameWidth = 250;
constexpr int VeloriaHeight = 70;
constexpr int SwimmerHeight = 100;
constexpr int NearBlack = 24;      // darker anti-aliased fringe is snapped to the black ground
constexpr int BikiniFirstRow = 51; // the bikini repaints only these rows of the mirrored swimmer
constexpr int BikiniLastRow = 96;
constexpr int ScaleTile = 4;
constexpr int ScaleStrength = 150; // alpha of the dark scale pixels over the shaded tail

struct Tone {
    QColor light;
    QColor base;
    QColor dark;
};

const Tone Skin{QColor(255, 226, 200), QColor(240, 188, 150), QColor(168, 104, 92)};
const Tone FarSkin{QColor(222, 170, 140), QColor(196, 136, 112), QColor(120, 72, 80)};
const Tone Blond{QColor(255, 244, 170), QColor(236, 196, 86), QColor(150, 102, 42)};
const Tone WhiteSuit{QColor(255, 255, 255), QColor(236, 240, 248), QColor(150, 164, 196)};
const Tone YellowSuit{QColor(255, 246, 120), QColor(255, 210, 30), QColor(200, 120, 10)};
const Tone BlueHair{QColor(120, 176, 255), QColor(52, 104, 224), QColor(22, 36, 130)};
const Tone Tail{QColor(200, 240, 255), QColor(134, 210, 246), QColor(60, 120, 200)};
const QColor Scale(24, 64, 160);
const QColor TailGlint(170, 226, 250); // flat in the waist frill too, so it keeps a palette entry of its own
const QColor Ink(50, 30, 60);
const QColor Lips(206, 106, 110);
const QColor Blush(250, 150, 140, 110);
const QColor LimbEdge(150, 90, 80, 130); // parts the near limbs from the body behind them
const QColor GreyBubble(150, 156, 168);

// A point on a limb or body, with its half-thickness to either side of the line through the joints:
// "top" lies to the left of the direction of travel along the joints, "bottom" to the right.
struct Joint {
    qreal x;
    qreal y;
    qreal top;
    qreal bottom;
};

QPointF unit(QPointF v) {
    const qreal length = std::hypot(v.x(), v.y());
    return length > 0 ? v / length : QPointF(1, 0);
}

// A closed Catmull-Rom curve through the points.
QPainterPath smooth(const std::vector<QPointF>& points) {
    QPainterPath path;
    const auto n = static_cast<int>(points.size());
    auto at = [&](int i) { return points[static_cast<std::size_t>((i + n) % n)]; };
    path.moveTo(at(0));
    for (int i = 0; i < n; ++i)
        path.cubicTo(at(i) + (at(i + 1) - at(i - 1)) / 6.0, at(i + 1) - (at(i + 2) - at(i)) / 6.0, at(i + 1));
    path.closeSubpath();
    return path;
}

// A rounded tube through the joints: both outlines and a round cap at each end.
QPainterPath tube(const std::vector<Joint>& joints) {
    const std::size_t n = joints.size();
    auto point = [&](std::size_t i) { return QPointF(joints[i].x, joints[i].y); };
    std::vector<QPointF> top, bottom;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF along = unit(point(std::min(i + 1, n - 1)) - point(i > 0 ? i - 1 : 0));
        const QPointF side(along.y(), -along.x());
        top.push_back(point(i) + side * joints[i].top);
        bottom.push_back(point(i) - side * joints[i].bottom);
    }
    const QPointF startDir = unit(point(1) - point(0));
    const QPointF endDir = unit(point(n - 1) - point(n - 2));
    std::vector<QPointF> outline{point(0) - startDir * (joints[0].top + joints[0].bottom) / 2};
    outline.insert(outline.end(), top.begin(), top.end());
    outline.push_back(point(n - 1) + endDir * (joints[n - 1].top + joints[n - 1].bottom) / 2);
    outline.insert(outline.end(), bottom.rbegin(), bottom.rend());
    return smooth(outline);
}

// Light falls from lit towards dark across the shape.
void fillLit(QPainter& painter, const QPainterPath& shape, QPointF lit, QPointF dark, const Tone& tone) {
    QLinearGradient light(lit, dark);
    light.setColorAt(0.0, tone.light);
    light.setColorAt(0.35, tone.base);
    light.setColorAt(1.0, tone.dark);
    painter.fillPath(shape, light);
}

// Lit from above over the shape's own height.
void fillFromAbove(QPainter& painter, const QPainterPath& shape, const Tone& tone) {
    const QRectF box = shape.boundingRect();
    fillLit(painter, shape, QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()),
            tone);
}

// Strokes only: drawPath would also fill an open line with whatever brush is current.
void outline(QPainter& painter, const QPainterPath& shape, const QColor& colour, qreal width) {
    painter.strokePath(shape, QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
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

void dots(QPainter& painter, const std::vector<QPoint>& where, const QColor& colour) {
    for (QPoint p : where)
        painter.fillRect(QRect(p, QSize(1, 1)), colour);
}

QImage blackFrame(int height) {
    QImage image(FrameWidth, height, QImage::Format_ARGB32);
    image.fill(Qt::black);
    return image;
}

// The faint fringe of anti-aliasing would widen the figure; below this it is ground.
void snapNearBlack(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            if (qRed(p) < NearBlack && qGreen(p) < NearBlack && qBlue(p) < NearBlack)
                line[x] = qRgb(0, 0, 0);
        }
    }
}

QPointF polar(QPointF from, qreal length, qreal degrees) {
    const qreal a = degrees * std::numbers::pi / 180.0;
    return from + QPointF(std::cos(a), std::sin(a)) * length;
}

// ---- the swimmer in a swimsuit (MIZU, and mirrored MIZUL) ----

constexpr QPointF Shoulder(41.5, 63.5);
constexpr QPointF Hip(86, 69);
constexpr std::array<qreal, 3> ArmLengths{18, 15, 7};
constexpr std::array<qreal, 3> LegLengths{25, 24, 9};

// One frame of the stroke. Arm (upper arm, forearm, hand) and leg (thigh, shin, foot) are given as
// absolute angles in degrees, clockwise from the direction of the feet; 180 points ahead of the head.
// The box is the figure's extent in the frame: the clip sets every edge of it.
struct StrokeFrame {
    std::array<qreal, 3> arm;
    std::array<qreal, 3> leg;
    QRect box;
    std::vector<QPoint> bubbles;
};

const std::array<StrokeFrame, 6> Stroke{{
    {{112, 146, 176},
     {30, -44, -8},
     QRect(QPoint(12, 44), QPoint(144, 91)),
     {{139, 62}, {141, 66}, {144, 63}, {137, 58}}},
    {{122, 146, 156},
     {24, 14, 26},
     QRect(QPoint(12, 44), QPoint(146, 90)),
     {{144, 80}, {146, 84}, {143, 76}, {140, 72}}},
    {{166, 168, 171},
     {8, 12, 20},
     QRect(QPoint(3, 44), QPoint(146, 88)),
     {{144, 82}, {146, 78}, {141, 85}, {143, 88}}},
    {{140, 100, 96},
     {4, 6, 10},
     QRect(QPoint(12, 44), QPoint(146, 96)),
     {{146, 72}, {144, 69}, {141, 79}, {145, 82}}},
    {{114, 62, 28},
     {2, 0, 6},
     QRect(QPoint(12, 44), QPoint(146, 96)),
     {{146, 69}, {145, 75}, {142, 66}, {144, 78}}},
    {{74, 60, 44},
     {15, -22, -10},
     QRect(QPoint(12, 44), QPoint(146, 96)),
     {{146, 72}, {143, 68}, {145, 77}, {140, 64}}},
}};

std::vector<QPointF> chain(QPointF start, const std::array<qreal, 3>& lengths,
                           const std::array<qreal, 3>& angles, qreal turn = 0) {
    std::vector<QPointF> points{start};
    for (std::size_t i = 0; i < 3; ++i)
        points.push_back(polar(points.back(), lengths[i], angles[i] + turn));
    return points;
}

QPainterPath arm(QPointF shoulder, const std::array<qreal, 3>& angles, qreal turn = 0) {
    const auto p = chain(shoulder, ArmLengths, angles, turn);
    const QPointF palm = (p[2] + p[3]) / 2;
    return tube({{p[0].x(), p[0].y(), 4.2, 4.2},
                 {p[1].x(), p[1].y(), 2.7, 2.7},
                 {p[2].x(), p[2].y(), 1.9, 1.9},
                 {palm.x(), palm.y(), 2.3, 2.1},
                 {p[3].x(), p[3].y(), 1.0, 1.0}});
}

QPainterPath leg(QPointF hip, const std::array<qreal, 3>& angles, qreal turn = 0) {
    const auto p = chain(hip, LegLengths, angles, turn);
    const QPointF thigh = p[0] * 0.4 + p[1] * 0.6;
    const QPointF calf = p[1] * 0.7 + p[2] * 0.3;
    const QPointF heel = p[2] * 0.75 + p[3] * 0.25; // the sole faces up: she lies prone
    return tube({{p[0].x(), p[0].y(), 6.2, 6.2},
                 {thigh.x(), thigh.y(), 4.6, 4.4},
                 {p[1].x(), p[1].y(), 3.4, 3.4},
                 {calf.x(), calf.y(), 3.8, 3.1},
                 {p[2].x(), p[2].y(), 2.0, 2.0},
                 {heel.x(), heel.y(), 2.4, 1.5},
                 {p[3].x(), p[3].y(), 0.9, 0.9}});
}

// Lit on the side of the limb that faces up (or ahead, for one that hangs down).
void fillLimb(QPainter& painter, const QPainterPath& limb, const Tone& tone) {
    const QRectF box = limb.boundingRect();
    const bool hanging = box.height() > box.width();
    const QPointF c = box.center();
    const QPointF lit = hanging ? QPointF(box.left(), c.y()) : QPointF(c.x(), box.top());
    const QPointF dark = hanging ? QPointF(box.right(), c.y()) : QPointF(c.x(), box.bottom());
    fillLit(painter, limb, lit, dark, tone);
}

QPainterPath torso() {
    return tube({{34, 66, 4.6, 4.4},
                 {Shoulder.x(), Shoulder.y(), 6.8, 6.4},
                 {52, 65.6, 6.8, 8.4},
                 {64, 67, 5.6, 6.4},
                 {76, 68, 6.4, 6.2},
                 {Hip.x(), Hip.y(), 6.6, 6.0},
                 {92, 69.6, 5.0, 5.0}});
}

// Swimsuit pieces, as regions cut out of the torso.
QPainterPath onePieceCut() {
    QPainterPath cut;
    cut.addPolygon(QPolygonF{{46, 55}, {48, 72}, {58, 78}, {78, 76}, {83, 78}, {92.4, 61}, {86, 56}});
    return cut;
}

QPainterPath bikiniTopCut() {
    QPainterPath cut;
    cut.addPolygon(QPolygonF{{49.6, 55}, {48.4, 79}, {58.4, 80}, {57.4, 55}});
    return cut;
}

QPainterPath bikiniBottomCut() {
    QPainterPath cut;
    cut.addPolygon(QPolygonF{{79.6, 61}, {78.6, 76}, {83, 78}, {91.6, 61}});
    return cut;
}

void drawSuit(QPainter& painter, const QPainterPath& body, bool bikini) {
    const QPainterPath suit =
        bikini ? body.intersected(bikiniTopCut().united(bikiniBottomCut())) : body.intersected(onePieceCut());
    fillFromAbove(painter, suit, bikini ? YellowSuit : WhiteSuit);
    outline(painter, suit, bikini ? YellowSuit.dark : WhiteSuit.dark, 0.5);
}

const std::vector<QPointF> HeadOutline{{37, 50},     {32, 45.6},   {24, 45},     {18.4, 48.4}, {15.4, 53},
                                       {14.6, 56.6}, {13.2, 59.6}, {12.6, 61.2}, {14.4, 62.4}, {14.2, 64.2},
                                       {15.2, 65.4}, {16.4, 67.8}, {21, 69.8},   {29, 69.4},   {37, 63}};

// Hair over the skull, with the bangs over the brow and the lock behind the ear.
const std::vector<QPointF> HairCapOutline{{12.4, 53.6}, {14.4, 47.6}, {21, 44},     {30, 43.6},  {37.4, 47},
                                          {40.4, 54},   {37.6, 62},   {33, 62.6},   {31.4, 57},  {27, 53.2},
                                          {22, 52.6},   {19, 55.4},   {16.4, 54.6}, {14.6, 57.2}};

// Long hair floats back over the shoulders; one lock falls forward of the shoulder.
QPainterPath hairLocks() {
    QPainterPath locks =
        tube({{31, 49, 4.6, 4.6}, {41, 53.4, 4.0, 3.6}, {49, 56.6, 2.8, 2.4}, {56, 57.6, 0.7, 0.7}});
    locks.addPath(
        tube({{35, 57, 3.2, 3.2}, {41, 63, 3.0, 2.6}, {46.5, 68.6, 2.0, 2.0}, {51, 73.2, 0.7, 0.7}}));
    return locks.simplified();
}

void drawFace(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Blush);
    painter.drawEllipse(QPointF(20.4, 63.4), 2.2, 1.5);
    painter.setBrush(Lips);
    painter.drawEllipse(QPointF(15.2, 65.4), 1.1, 0.7);
    outline(painter, bend({16.8, 58.4}, {17.6, 59.8}, {19.6, 59.8}, {20.6, 58.8}), Ink, 1.0); // lowered lid
    outline(painter, bend({27.4, 58.4}, {29.8, 58}, {30.4, 62}, {28, 63}), Skin.dark, 0.9);   // ear
}

void drawHair(QPainter& painter) {
    const QPainterPath locks = hairLocks();
    fillLit(painter, locks, QPointF(40, 50), QPointF(44, 70), Blond);
    const QPainterPath cap = smooth(HairCapOutline);
    fillLit(painter, cap, QPointF(24, 43), QPointF(30, 62), Blond);
    painter.save();
    painter.setClipPath(cap.united(locks));
    for (qreal dy : {2.5, 5.5, 8.5})
        outline(painter, bend({15, 50 + dy * 0.5}, {24, 45 + dy}, {38, 47 + dy}, {56, 56 + dy * 0.3}),
                Blond.dark, 0.7);
    outline(painter, bend({37, 58}, {40, 62}, {44, 66}, {50, 72}), Blond.dark, 0.7);
    outline(painter, bend({17, 48.4}, {21, 45.6}, {28, 45}, {33, 46.4}), Blond.light, 1.2); // sheen
    painter.restore();
}

void drawNearArm(QPainter& painter, const StrokeFrame& f) {
    const QPainterPath limb = arm(Shoulder, f.arm);
    fillLimb(painter, limb, Skin);
    QPainterPath awayFromShoulder;
    awayFromShoulder.addRect(QRectF(0, 0, FrameWidth, SwimmerHeight));
    QPainterPath joint;
    joint.addEllipse(Shoulder + QPointF(1.5, -1), 5.5, 5.5);
    painter.save();
    painter.setClipPath(awayFromShoulder.subtracted(joint), Qt::IntersectClip); // no seam at the shoulder
    outline(painter, limb, LimbEdge, 0.6);
    painter.restore();
}

// Back to front: far limbs, head, body, near leg, suit, face and hair, near arm.
void drawSwimmer(QPainter& painter, const StrokeFrame& f, bool bikini) {
    const QPointF farOffset(1.6, -1.4); // the far limbs peek out behind the near ones
    fillLimb(painter, arm(Shoulder + farOffset, f.arm, 7), FarSkin);
    fillLimb(painter, leg(Hip + farOffset, f.leg, -5), FarSkin);
    const QPainterPath neckAndHead = smooth(HeadOutline).united(tube({{30, 64, 4.4, 4.4}, {40, 65, 5, 5}}));
    fillLit(painter, neckAndHead, QPointF(24, 46), QPointF(34, 70), Skin);
    const QPainterPath body = torso();
    fillFromAbove(painter, body, Skin);
    const QPainterPath nearLeg = leg(Hip, f.leg);
    fillLimb(painter, nearLeg, Skin);
    outline(painter, nearLeg, LimbEdge, 0.6);
    drawSuit(painter, body.united(nearLeg), bikini); // the leg opening runs over the top of the thigh
    drawFace(painter);
    drawHair(painter);
    drawNearArm(painter, f);
    dots(painter, f.bubbles, Qt::white);
}

QImage swimmer(int frame, bool bikini) {
    const StrokeFrame& f = Stroke.at(static_cast<std::size_t>(frame - 1));
    QImage image = blackFrame(SwimmerHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setClipRect(f.box);
    drawSwimmer(painter, f, bikini);
    painter.end();
    snapNearBlack(image);
    return image;
}

// ---- the Veloria swimmer, a mermaid (VEL) ----

// One pose of the tail: where its end narrows, the fluke's tips and notch, how the hair lifts, and the
// figure's box in the frame.
struct TailFrame {
    QRect box;
    std::array<QPointF, 3> tailEnd;
    QPointF upperTip;
    QPointF notch;
    QPointF lowerTip;
    qreal hairWave;
    std::vector<QPoint> bubbles;
};

const std::array<TailFrame, 3> TailFrames{{
    {QRect(QPoint(40, 17), QPoint(172, 57)),
     {{{126, 40.4}, {138, 35.4}, {148, 30.4}}},
     {165, 21.2},
     {163, 28.4},
     {173, 33.6},
     2.0,
     {{170, 24}, {172, 27}, {168, 21}}},
    {QRect(QPoint(39, 15), QPoint(174, 57)),
     {{{126, 41}, {139, 38}, {150, 36.4}}},
     {170, 29.4},
     {165, 36.4},
     {172, 43.6},
     0.0,
     {{174, 34}, {173, 38}, {171, 31}}},
    {QRect(QPoint(39, 16), QPoint(163, 57)),
     {{{126, 42}, {138, 42.6}, {147, 41.4}}},
     {163.6, 28.6},
     {156, 42.6},
     {158, 52.8},
     1.0,
     {{163, 38}, {162, 44}, {161, 35}}},
}};

QPainterPath mermaidBody(const TailFrame& f) {
    const auto& e = f.tailEnd;
    return tube({{59, 42.6, 3.4, 3.4},
                 {66, 43.4, 5.2, 5.2},
                 {75, 46.2, 5.6, 6.4},
                 {88, 46.6, 4.6, 4.8},
                 {100, 46.4, 6.2, 7.6},
                 {113, 45, 5.8, 6.4},
                 {e[0].x(), e[0].y(), 4.4, 4.6},
                 {e[1].x(), e[1].y(), 3.0, 3.0},
                 {e[2].x(), e[2].y(), 1.9, 1.9}});
}

QPainterPath rightOf(const QPainterPath& shape, qreal x) {
    QPainterPath half;
    half.addRect(QRectF(x, -1, FrameWidth, VeloriaHeight + 2));
    return shape.intersected(half);
}

// A sparse chequer, one dark pixel in four: fine enough to read as scales, light enough to stay light blue.
void drawScales(QPainter& painter, const QPainterPath& area) {
    QImage tile(ScaleTile, ScaleTile, QImage::Format_ARGB32);
    tile.fill(Qt::transparent);
    for (QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(2, 2), QPoint(3, 1)})
        tile.setPixel(p, QColor(Scale.red(), Scale.green(), Scale.blue(), ScaleStrength).rgba());
    painter.fillPath(area, QBrush(tile));
}

QPainterPath flukeShape(const TailFrame& f) {
    const QPointF base = f.tailEnd[2];
    const QPointF upperEdge = (base + f.upperTip) / 2 + QPointF(-1.6, -1.2);
    const QPointF lowerEdge = (base + f.lowerTip) / 2 + QPointF(-1.6, 1.2);
    const QPointF upperTrail = (f.upperTip * 0.45 + f.notch * 0.55) + QPointF(-0.6, 0);
    const QPointF lowerTrail = (f.lowerTip * 0.45 + f.notch * 0.55) + QPointF(-0.6, 0);
    return smooth({base + QPointF(-1, -1.6), upperEdge, f.upperTip, upperTrail, f.notch, lowerTrail,
                   f.lowerTip, lowerEdge, base + QPointF(-1, 1.6)});
}

void drawFluke(QPainter& painter, const TailFrame& f) {
    const QPainterPath fluke = flukeShape(f);
    const QPointF base = f.tailEnd[2];
    fillLit(painter, fluke, (f.upperTip + f.lowerTip) / 2, base, Tail);
    painter.save();
    painter.setClipPath(fluke);
    for (qreal t : {0.12, 0.34, 0.66, 0.88})
        outline(painter, line(base, f.upperTip * (1 - t) + f.lowerTip * t + (f.notch - base) * 0.1),
                Tail.dark, 0.6);
    painter.restore();
}

// The fin that hangs below the hips, where skin turns to scales.
void drawHipFin(QPainter& painter) {
    const QPainterPath fin =
        smooth({{99, 50.4}, {103.4, 53.2}, {108, 56}, {112.8, 57.8}, {112.4, 54.6}, {114, 51}});
    fillLit(painter, fin, QPointF(104, 51), QPointF(111, 58), Tail);
    painter.save();
    painter.setClipPath(fin);
    for (qreal end : {54.6, 57.0})
        outline(painter, line({102, 51}, {112, end}), Tail.dark, 0.6);
    painter.restore();
}

void drawTail(QPainter& painter, const TailFrame& f) {
    drawFluke(painter, f);
    drawHipFin(painter);
    const QPainterPath tail = rightOf(mermaidBody(f), 97);
    fillFromAbove(painter, tail, Tail);
    drawScales(painter, tail);
    painter.save();
    painter.setClipPath(tail);
    outline(painter, bend({100, 41.4}, {112, 39.6}, {122, 38.2}, f.tailEnd[1]), TailGlint, 1.2);
    painter.restore();
    // a scalloped frill marks the waist
    for (qreal y : {40.0, 44.0, 48.0, 52.0})
        painter.fillPath(tube({{96.4, y - 1.4, 1.4, 1.4}, {99.4, y, 1.2, 1.2}, {96.4, y + 1.4, 1.2, 1.2}}),
                         TailGlint);
}

// The mass over the skull; the locks stream back from it.
QPainterPath blueHairMass(qreal wave) {
    return smooth({{40.4, 31},
                   {39.4 + wave * 0.3, 24.6},
                   {44, 18.4},
                   {52, 15.6 + wave * 0.5},
                   {61, 17},
                   {66, 24},
                   {67, 34},
                   {65, 43.4},
                   {61.4, 40},
                   {58.6, 36.6},
                   {55, 34},
                   {51.4, 34.2},
                   {48.4, 34},
                   {45, 33.2}});
}

std::array<QPainterPath, 3> blueHairLocks(qreal wave) {
    return {tube({{48, 21, 5.5, 5.5},
                  {58, 19.2 + wave * 0.6, 4.4, 4.4},
                  {68, 18.6 + wave, 3.8, 3.8},
                  {80, 17.4 + wave * 0.4, 2.6, 2.6},
                  {90, 20.6 + wave, 0.6, 0.6}}),
            tube({{52, 26, 5, 5},
                  {64, 25, 4.2, 4.2},
                  {75, 23.6 + wave * 0.8, 3.4, 3.4},
                  {85, 25.6 + wave * 0.4, 2, 2},
                  {91, 28.6 + wave * 0.5, 0.6, 0.6}}),
            tube({{56, 32, 4.4, 4.4},
                  {66, 31.4, 3.6, 3.6},
                  {76, 31.4 - wave * 0.3, 2.8, 2.8},
                  {84, 33 + wave * 0.3, 1.6, 1.6},
                  {88.6, 35.6, 0.5, 0.5}})};
}

const std::vector<QPointF> MermaidHeadOutline{
    {50, 29},     {55, 27.4}, {61, 30},     {63, 37},     {61, 43.4},   {56, 46.6},   {52.8, 45.8},
    {50.8, 44.2}, {50, 42.6}, {49.6, 41.4}, {48.2, 40.2}, {48.8, 38.6}, {48.8, 36.4}, {48, 33}};

void drawMermaidFace(QPainter& painter) {
    fillLit(painter, smooth(MermaidHeadOutline), QPointF(50, 30), QPointF(60, 46), Skin);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Blush);
    painter.drawEllipse(QPointF(53.4, 41), 1.8, 1.3);
    painter.setBrush(Lips);
    painter.drawEllipse(QPointF(50.2, 42.8), 0.9, 0.6);
    outline(painter, bend({50.4, 36.6}, {51, 37.6}, {52.4, 37.6}, {53.2, 36.8}), Ink, 1.0);
    outline(painter, line({50.2, 36.8}, {49.4, 37.6}), Ink, 0.6);
}

void drawMermaidUpper(QPainter& painter, const TailFrame& f) {
    QPainterPath upper;
    upper.addRect(QRectF(50, 0, 48, VeloriaHeight));
    const QPainterPath body = mermaidBody(f).intersected(upper);
    fillFromAbove(painter, body, Skin);
    QPainterPath band;
    band.addRect(QRectF(71, 0, 8, VeloriaHeight));
    const QPainterPath top = body.intersected(band);
    fillFromAbove(painter, top, Tail);
    drawScales(painter, top);
    drawMermaidFace(painter);
}

void drawMermaidHair(QPainter& painter, qreal wave) {
    const auto locks = blueHairLocks(wave);
    for (auto lock = locks.rbegin(); lock != locks.rend(); ++lock) {
        fillFromAbove(painter, *lock, BlueHair);
        outline(painter, *lock, BlueHair.dark, 0.5);
    }
    const QPainterPath mass = blueHairMass(wave);
    fillLit(painter, mass, QPointF(46, 17), QPointF(58, 38), BlueHair);
    painter.save();
    painter.setClipPath(mass);
    for (qreal dy : {0.0, 5.0})
        outline(painter, bend({42, 27 + dy}, {46, 19 + dy}, {56, 17 + dy}, {66, 22 + dy}), BlueHair.light,
                0.8);
    painter.restore();
}

void drawMermaidArm(QPainter& painter) {
    const QPainterPath limb = tube({{68, 44.5, 3.4, 3.4},
                                    {81, 49.6, 2.3, 2.3},
                                    {93, 51.4, 1.7, 1.7},
                                    {96.5, 51.6, 2.0, 1.9},
                                    {100, 51.4, 0.9, 0.9}});
    fillFromAbove(painter, limb, Skin);
    outline(painter, limb, LimbEdge, 0.6);
}

QImage mermaid(const TailFrame& f) {
    QImage image = blackFrame(VeloriaHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setClipRect(f.box);
    drawTail(painter, f);
    drawMermaidUpper(painter, f);
    drawMermaidHair(painter, f.hairWave);
    drawMermaidArm(painter);
    dots(painter, f.bubbles, GreyBubble);
    painter.end();
    snapNearBlack(image);
    return image;
}

// The last frame is the level one again, told apart by a glint of a few pixels on the tail.
constexpr std::array<QPoint, 5> Glint{{{115, 42}, {116, 42}, {117, 42}, {119, 42}, {120, 42}}};

} // namespace

QImage veloria(int frame) {
    constexpr std::array<int, 4> shape{0, 1, 2, 1};
    QImage image =
        mermaid(TailFrames.at(static_cast<std::size_t>(shape.at(static_cast<std::size_t>(frame - 1)))));
    if (frame == 4) {
        for (QPoint p : Glint)
            image.setPixel(p, TailGlint.rgb());
    }
    return image;
}

QImage onePiece(int frame) {
    return swimmer(frame, false);
}

QImage bikini(int frame) {
    QImage image = swimmer(frame, false).mirrored(true, false);
    const QImage redrawn = swimmer(frame, true).mirrored(true, false);
    for (int y = BikiniFirstRow; y <= BikiniLastRow; ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(redrawn.constScanLine(y)), FrameWidth,
                    reinterpret_cast<QRgb*>(image.scanLine(y)));
    return image;
}

} // namespace art
