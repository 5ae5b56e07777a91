#include "tools/draw/Artwork.h"
#include "tools/draw/SwimmerDrawing.h"

#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

// The swimmer in a swimsuit: a white one-piece swimming left, and the same stroke mirrored, in a yellow
// bikini, swimming right.
namespace art {

namespace {

using namespace swim;

constexpr int SwimmerHeight = 100;
constexpr int BikiniFirstRow = 51; // the bikini repaints only these rows of the mirrored swimmer
constexpr int BikiniLastRow = 96;

constexpr Tone FarSkin{QColor(222, 170, 140), QColor(196, 136, 112), QColor(120, 72, 80)};
constexpr Tone Blond{QColor(255, 244, 170), QColor(236, 196, 86), QColor(150, 102, 42)};
constexpr Tone WhiteSuit{QColor(255, 255, 255), QColor(236, 240, 248), QColor(150, 164, 196)};
constexpr Tone YellowSuit{QColor(255, 246, 120), QColor(255, 210, 30), QColor(200, 120, 10)};

constexpr QPointF Shoulder(41.5, 63.5);
constexpr QPointF Hip(86, 69);
constexpr std::array<qreal, 3> ArmLengths{18, 15, 7};
constexpr std::array<qreal, 3> LegLengths{25, 24, 9};
constexpr qreal JointRounding = 2.2;
constexpr QPointF HeadAnchor(12.5, 44);
constexpr qreal HeadScaleX = 0.92;
constexpr qreal HeadScaleY = 0.88;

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
    {{144, 104, 92},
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

QPointF polar(QPointF from, qreal length, qreal degrees) {
    const qreal a = degrees * std::numbers::pi / 180.0;
    return from + QPointF(std::cos(a), std::sin(a)) * length;
}

std::vector<QPointF> chain(QPointF start, const std::array<qreal, 3>& lengths,
                           const std::array<qreal, 3>& angles, qreal turn = 0) {
    std::vector<QPointF> points{start};
    for (std::size_t i = 0; i < 3; ++i)
        points.push_back(polar(points.back(), lengths[i], angles[i] + turn));
    return points;
}

Joint joint(QPointF at, qreal top, qreal bottom) {
    return {at.x(), at.y(), top, bottom};
}

// A point a little way from a joint towards another: with one on either side of an elbow or knee,
// the tube rounds the bend instead of folding at it.
QPointF towards(QPointF from, QPointF to, qreal distance) {
    return from + unit(to - from) * distance;
}

QPainterPath arm(QPointF shoulder, const std::array<qreal, 3>& angles, qreal turn = 0) {
    const auto p = chain(shoulder, ArmLengths, angles, turn);
    return tube({
        joint(p[0], 4.2, 4.2),
        joint(towards(p[1], p[0], JointRounding), 2.9, 2.9),
        joint(p[1], 2.7, 2.7),
        joint(towards(p[1], p[2], JointRounding), 2.5, 2.5),
        joint(p[2], 1.9, 1.9),
        joint((p[2] + p[3]) / 2, 2.3, 2.1),
        joint(p[3], 1.0, 1.0),
    });
}

// Thigh, a rounded knee, calf, a slim ankle and a pointed foot; the sole faces up, as she lies prone,
// so the heel rounds out on the upper side and the instep runs along the lower.
QPainterPath leg(QPointF hip, const std::array<qreal, 3>& angles, qreal turn = 0) {
    const auto p = chain(hip, LegLengths, angles, turn);
    return tube({
        joint(p[0], 6.2, 6.2),
        joint(p[0] * 0.4 + p[1] * 0.6, 4.6, 4.4),
        joint(towards(p[1], p[0], JointRounding), 3.8, 3.7),
        joint(p[1], 3.5, 3.5),
        joint(towards(p[1], p[2], JointRounding), 3.6, 3.4),
        joint(p[1] * 0.7 + p[2] * 0.3, 3.9, 3.1),
        joint(p[1] * 0.2 + p[2] * 0.8, 2.5, 2.3),
        joint(p[2], 1.8, 1.9),
        joint(p[2] * 0.82 + p[3] * 0.18, 3.4, 1.9),
        joint(p[2] * 0.5 + p[3] * 0.5, 2.2, 1.9),
        joint(p[2] * 0.2 + p[3] * 0.8, 1.6, 1.5),
        joint(p[3], 0.9, 0.9),
    });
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

QPainterPath polygonPath(const QPolygonF& corners) {
    QPainterPath path;
    path.addPolygon(corners);
    return path;
}

// Swimsuit pieces, as regions cut out of the body.
QPainterPath onePieceCut() {
    return polygonPath({{46, 55}, {48, 72}, {58, 78}, {78, 76}, {83, 78}, {92.4, 61}, {86, 56}});
}

QPainterPath bikiniCut() {
    return polygonPath({{49.6, 55}, {48.4, 79}, {58.4, 80}, {57.4, 55}})
        .united(polygonPath({{79.6, 61}, {78.6, 76}, {83, 78}, {91.6, 61}}));
}

void drawSuit(QPainter& painter, const QPainterPath& body, bool bikini) {
    const QPainterPath suit = body.intersected(bikini ? bikiniCut() : onePieceCut());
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

// The head tables are drawn a little smaller and narrower than they are written, scaled towards the
// crown and brow so the top of the hair and the tip of the nose keep their place in the frame.
QTransform headFrame() {
    return QTransform()
        .translate(HeadAnchor.x(), HeadAnchor.y())
        .scale(HeadScaleX, HeadScaleY)
        .translate(-HeadAnchor.x(), -HeadAnchor.y());
}

void drawHead(QPainter& painter) {
    const QPainterPath neck = tube({{29, 63.2, 3.9, 3.9}, {40, 65, 5, 5}});
    fillLit(painter, headFrame().map(smooth(HeadOutline)).united(neck), QPointF(24, 46), QPointF(32, 68),
            Skin);
}

void drawFace(QPainter& painter) {
    painter.save();
    painter.setTransform(headFrame(), true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Blush);
    painter.drawEllipse(QPointF(20.4, 63.4), 2.2, 1.5);
    painter.setBrush(Lips);
    painter.drawEllipse(QPointF(15.2, 65.4), 1.1, 0.7);
    outline(painter, bend({16.8, 58.4}, {17.6, 59.8}, {19.6, 59.8}, {20.6, 58.8}), Ink, 1.0); // lowered lid
    outline(painter, bend({27.4, 58.4}, {29.8, 58}, {30.4, 62}, {28, 63}), Skin.dark, 0.9);   // ear
    painter.restore();
}

// Strands run over the cap and on down the locks, so the hair reads as one fall.
void drawHairStrands(QPainter& painter, const QPainterPath& within) {
    painter.save();
    painter.setClipPath(within, Qt::IntersectClip);
    for (qreal dy : {2.5, 5.5, 8.5})
        outline(painter, bend({15, 50 + dy * 0.5}, {24, 45 + dy}, {38, 47 + dy}, {56, 56 + dy * 0.3}),
                Blond.dark, 0.7);
    outline(painter, bend({37, 58}, {40, 62}, {44, 66}, {50, 72}), Blond.dark, 0.7);
    painter.restore();
}

void drawHair(QPainter& painter) {
    const QPainterPath locks = hairLocks();
    fillLit(painter, locks, QPointF(40, 50), QPointF(44, 70), Blond);
    drawHairStrands(painter, locks);
    painter.save();
    painter.setTransform(headFrame(), true);
    const QPainterPath cap = smooth(HairCapOutline);
    fillLit(painter, cap, QPointF(24, 43), QPointF(30, 62), Blond);
    drawHairStrands(painter, cap);
    painter.setClipPath(cap, Qt::IntersectClip);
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
    drawHead(painter);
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
    prepare(painter, f.box);
    drawSwimmer(painter, f, bikini);
    painter.end();
    snapNearBlack(image);
    return image;
}

} // namespace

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
