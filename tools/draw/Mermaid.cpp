#include "tools/draw/Artwork.h"
#include "tools/draw/SwimmerDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

// The Veloria swimmer: a mermaid swimming left with her blue hair streaming back, beating her tail.
namespace art {

namespace {

using namespace swim;

constexpr int VeloriaHeight = 70;
constexpr int ScaleTile = 4;
constexpr int ScaleStrength = 150; // alpha of the dark scale pixels over the shaded tail
constexpr int SpineSamples = 400;

constexpr Tone BlueHair{QColor(120, 176, 255), QColor(52, 104, 224), QColor(22, 36, 130)};
constexpr Tone Tail{QColor(200, 240, 255), QColor(134, 210, 246), QColor(60, 120, 200)};
constexpr QColor Scale(24, 64, 160);
constexpr QColor TailGlint(170, 226,
                           250); // flat in the waist frill too, so it keeps a palette entry of its own
constexpr QColor HairParting(22, 36, 130, 150);
constexpr QColor HairSheen(120, 176, 255, 150);
constexpr QColor GreyBubble(150, 156, 168);

// One pose of the beat: where the tail's end narrows, the fluke's tips and notch, how deep the back
// arches, how the hair lifts and sways, where the near arm reaches, and the figure's box in the frame.
struct TailFrame {
    QRect box;
    std::array<QPointF, 3> tailEnd;
    QPointF upperTip;
    QPointF notch;
    QPointF lowerTip;
    qreal arch;
    qreal hairWave;
    qreal hairSway;
    std::array<QPointF, 3> arm; // elbow, wrist, fingertips
    std::vector<QPoint> bubbles;
};

constexpr QPointF NearShoulder(68, 44.5);

// Raised, level and lowered: the arch deepens as the tail lifts, and the arm sculls back as it falls.
const std::array<TailFrame, 3> TailFrames{{
    {QRect(QPoint(40, 17), QPoint(172, 57)),
     {{{126, 40.4}, {138, 35.4}, {148, 30.4}}},
     {165, 21.2},
     {163, 28.4},
     {173, 33.6},
     1.4,
     2.0,
     -1.0,
     {{{73, 51.4}, {65, 54.6}, {59, 55.4}}},
     {{170, 24}, {172, 27}, {168, 21}}},
    {QRect(QPoint(39, 15), QPoint(174, 57)),
     {{{126, 41}, {139, 38}, {150, 36.4}}},
     {170, 29.4},
     {165, 36.4},
     {172, 43.6},
     0.8,
     0.0,
     0.2,
     {{{78, 51.2}, {87, 54.4}, {93, 55.2}}},
     {{174, 34}, {173, 38}, {171, 31}}},
    {QRect(QPoint(39, 16), QPoint(163, 57)),
     {{{126, 42}, {138, 42.6}, {147, 41.4}}},
     {163.6, 28.6},
     {156, 42.6},
     {158, 52.8},
     0.2,
     1.0,
     1.2,
     {{{81, 49.6}, {93, 51.4}, {100, 51.4}}},
     {{163, 38}, {162, 44}, {161, 35}}},
}};

// Neck to fluke. The back dips at the waist by the frame's arch, the chest lifting a little with it.
std::vector<Joint> bodyJoints(const TailFrame& f) {
    const auto& e = f.tailEnd;
    return {{59, 42.6, 3.4, 3.4},
            {66, 43.2 - f.arch * 0.4, 5.2, 5.2},
            {75, 46.0 + f.arch * 0.3, 5.6, 6.4},
            {88, 46.8 + f.arch, 4.6, 4.8},
            {100, 46.4 + f.arch * 0.3, 6.2, 7.6},
            {113, 45, 5.8, 6.4},
            {e[0].x(), e[0].y(), 4.4, 4.6},
            {e[1].x(), e[1].y(), 3.0, 3.0},
            {e[2].x(), e[2].y(), 1.9, 1.9}};
}

QPainterPath mermaidBody(const TailFrame& f) {
    return tube(bodyJoints(f));
}

// The row of the body's centre line at each column, found along an open curve through the joints.
std::vector<qreal> spineRows(const TailFrame& f) {
    const std::vector<Joint> joints = bodyJoints(f);
    const auto n = static_cast<int>(joints.size());
    auto at = [&](int i) {
        const Joint& j = joints[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
        return QPointF(j.x, j.y + (j.bottom - j.top) / 2);
    };
    QPainterPath spine(at(0));
    for (int i = 0; i + 1 < n; ++i)
        spine.cubicTo(at(i) + (at(i + 1) - at(i - 1)) / 6.0, at(i + 1) - (at(i + 2) - at(i)) / 6.0,
                      at(i + 1));
    std::vector<qreal> rows(FrameWidth, at(0).y());
    for (int k = 0; k <= SpineSamples; ++k) {
        const QPointF p = spine.pointAtPercent(static_cast<qreal>(k) / SpineSamples);
        rows[static_cast<std::size_t>(std::clamp(static_cast<int>(p.x()), 0, FrameWidth - 1))] = p.y();
    }
    for (std::size_t x = static_cast<std::size_t>(at(n - 1).x()); x < rows.size(); ++x)
        rows[x] = at(n - 1).y();
    return rows;
}

QPainterPath rightOf(const QPainterPath& shape, qreal x) {
    QPainterPath half;
    half.addRect(QRectF(x, -1, FrameWidth, VeloriaHeight + 2));
    return shape.intersected(half);
}

// A sparse chequer, one dark pixel in four: fine enough to read as scales, light enough to stay light
// blue. Each column's pattern is shifted with the spine, so the rows of scales bend with the tail.
bool isScale(int column, int row) {
    constexpr std::array<int, ScaleTile> darkRow{0, 1, 2, 1};
    const auto wrap = [](int v) { return ((v % ScaleTile) + ScaleTile) % ScaleTile; };
    return wrap(row) == darkRow[static_cast<std::size_t>(wrap(column))];
}

void drawScales(QPainter& painter, const QPainterPath& area, const std::vector<qreal>& spine) {
    const QColor dark(Scale.red(), Scale.green(), Scale.blue(), ScaleStrength);
    const QRect box = area.boundingRect().toAlignedRect() & QRect(0, 0, FrameWidth, VeloriaHeight);
    for (int x = box.left(); x <= box.right(); ++x) {
        const auto shift = static_cast<int>(std::lround(spine[static_cast<std::size_t>(x)]));
        for (int y = box.top(); y <= box.bottom(); ++y) {
            if (isScale(x, y - shift) && area.contains(QPointF(x + 0.5, y + 0.5)))
                painter.fillRect(QRect(x, y, 1, 1), dark);
        }
    }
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
    drawScales(painter, tail, spineRows(f));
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

// A lock of hair streaming back from its root: it drifts up or down, curls along its length, and its
// tip swings further than its root with the frame's sway.
struct Lock {
    QPointF root;
    qreal length;
    qreal width;
    qreal drift;
    qreal curl;  // height of the waves along the lock
    qreal waves; // how many of them
    qreal phase; // where along the lock they start, in turns
};

// Back to front; each differs in length, width and curl, so they do not read as a comb.
const std::array<Lock, 6> Locks{{
    {{57, 33.4}, 25, 6.0, 4.6, 1.0, 0.8, 0.10},
    {{54, 29.6}, 38, 7.6, 2.8, 1.8, 1.1, 0.55},
    {{51, 25.4}, 33, 8.4, 0.6, 1.4, 0.9, 0.30},
    {{49, 21.2}, 44, 9.0, -0.4, 2.0, 1.3, 0.80},
    {{47, 18.6}, 29, 5.4, -0.6, 1.2, 1.0, 0.05},
    {{53, 27.6}, 31, 2.2, 1.8, 1.6, 1.5, 0.65},
}};

std::vector<Joint> lockJoints(const Lock& lock, qreal sway) {
    constexpr int Steps = 8;
    std::vector<Joint> joints;
    for (int i = 0; i <= Steps; ++i) {
        const qreal t = static_cast<qreal>(i) / Steps;
        const qreal wave = std::sin(2 * std::numbers::pi * (lock.waves * t + lock.phase + sway * 0.12));
        const qreal y = lock.root.y() + lock.drift * t + lock.curl * t * wave + sway * t * t * 2.0;
        const qreal half = std::max(0.4, lock.width / 2 * std::pow(1 - t, 0.7));
        joints.push_back({lock.root.x() + lock.length * t, y, half, half});
    }
    return joints;
}

// A thin gloss along the upper side of the lock's first half.
QPainterPath lockSheen(const std::vector<Joint>& joints) {
    QPainterPath sheen(QPointF(joints[0].x, joints[0].y - joints[0].top * 0.4));
    for (std::size_t i = 1; i <= joints.size() / 2; ++i)
        sheen.lineTo(joints[i].x, joints[i].y - joints[i].top * 0.4);
    return sheen;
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
    drawScales(painter, top, spineRows(f));
    drawMermaidFace(painter);
}

// One light over all the locks, so the lower ones fall into shade instead of each lock being striped.
void drawMermaidHair(QPainter& painter, const TailFrame& f) {
    for (const Lock& lock : Locks) {
        const std::vector<Joint> joints = lockJoints(lock, f.hairSway);
        const QPainterPath shape = tube(joints);
        fillLit(painter, shape, QPointF(60, 17), QPointF(66, 42), BlueHair);
        painter.save();
        painter.setClipPath(shape, Qt::IntersectClip);
        outline(painter, lockSheen(joints), HairSheen, 0.7);
        painter.restore();
        outline(painter, shape, HairParting, 0.5);
    }
    const QPainterPath mass = blueHairMass(f.hairWave);
    fillLit(painter, mass, QPointF(46, 17), QPointF(58, 38), BlueHair);
    painter.save();
    painter.setClipPath(mass);
    for (qreal dy : {0.0, 5.0})
        outline(painter, bend({42, 27 + dy}, {46, 19 + dy}, {56, 17 + dy}, {66, 22 + dy}), BlueHair.light,
                0.8);
    painter.restore();
}

// The near arm sculls with the beat: a soft elbow, the hand widening a little before the fingertips.
void drawMermaidArm(QPainter& painter, const TailFrame& f) {
    const auto& [elbow, wrist, tips] = f.arm;
    const QPointF palm = (wrist + tips) / 2;
    const QPainterPath limb = tube({{NearShoulder.x(), NearShoulder.y(), 3.4, 3.4},
                                    {elbow.x(), elbow.y(), 2.3, 2.3},
                                    {wrist.x(), wrist.y(), 1.7, 1.7},
                                    {palm.x(), palm.y(), 2.0, 1.9},
                                    {tips.x(), tips.y(), 0.9, 0.9}});
    fillFromAbove(painter, limb, Skin);
    outline(painter, limb, LimbEdge, 0.6);
}

QImage mermaid(const TailFrame& f) {
    QImage image = blackFrame(VeloriaHeight);
    QPainter painter(&image);
    prepare(painter, f.box);
    drawTail(painter, f);
    drawMermaidUpper(painter, f);
    drawMermaidHair(painter, f);
    drawMermaidArm(painter, f);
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

} // namespace art
