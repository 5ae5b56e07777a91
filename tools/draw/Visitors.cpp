#include "tools/draw/Artwork.h"
#include "tools/draw/IconDrawing.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <numbers>
#include <utility>
#include <vector>

// The visitors that drift across now and then. Drawn smooth at icon size, then snapped to a hard mask and
// given a darker rim, as the small fish are, so that they read at the 32x32 and 42x42 they are shown at.
namespace art {

namespace {

using namespace icon;

constexpr int ThinKeep = 80; // fins and spines one or two pixels thick stay light

// Light from the upper left: brightens one side of a body and darkens the other.
void shade(QPainter& painter, const QPainterPath& shape, QPointF lit, QPointF dark) {
    icon::shade(painter, shape, lit, dark, 100, 120);
}

// A round eye whose dark pupil covers exactly the given pixels.
void eye(QPainter& painter, const QRect& pupil, qreal ring, const QColor& iris) {
    const QPointF centre = QRectF(pupil).center();
    painter.setBrush(iris);
    painter.drawEllipse(centre, pupil.width() / 2.0 + ring, pupil.height() / 2.0 + ring);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(pupil, QColor(8, 8, 10));
    painter.restore();
}

// ---- TATU1: a seahorse ----

const std::vector<Knot> SeahorseBody{
    {20.2, 0.5, true}, {23.2, 0.5, true}, {23.6, 2.8}, {25.8, 4.6},     {26.9, 8.4},      {25.6, 12.6},
    {23.2, 15.6},      {24.6, 19.5},      {26.8, 24},  {27.2, 29},      {26, 33.5},       {23.5, 37},
    {20, 38.6},        {16.5, 36},        {13.2, 32},  {11.8, 27},      {12.6, 21.8},     {15.4, 17.4},
    {17.2, 14.8},      {13, 14.4},        {7.5, 14.4}, {5, 14.9, true}, {5, 11.3, true},  {7.5, 11.8},
    {12, 11.7},        {15.2, 9.6},       {16.4, 5.6}, {18.5, 3.2},     {20.2, 2.8, true}};

// The tail curls forward beneath the belly; it is drawn as discs shrinking along its line.
void seahorseTail(QPainter& painter, const QColor& colour) {
    QPainterPath line(QPointF(21.5, 35));
    line.cubicTo(QPointF(24.5, 41), QPointF(22, 47.5), QPointF(17.5, 46.5));
    line.cubicTo(QPointF(13, 45.5), QPointF(13.5, 40.5), QPointF(17.2, 41));
    painter.setBrush(colour);
    constexpr int Steps = 60;
    auto radius = [](qreal t) { return 3.6 - 2.6 * t; };
    for (int i = 0; i <= Steps; ++i)
        painter.drawEllipse(line.pointAtPercent(i / qreal(Steps)), radius(i / qreal(Steps)),
                            radius(i / qreal(Steps)));
    painter.setPen(QPen(QColor(70, 68, 24, 170), 0.9));
    for (qreal t = 0.12; t < 0.7; t += 0.11) {
        const QPointF at = line.pointAtPercent(t);
        const qreal a = (line.angleAtPercent(t) + 90) * std::numbers::pi / 180.0;
        const QPointF across = QPointF(std::cos(a), -std::sin(a)) * radius(t);
        painter.drawLine(at - across, at + across);
    }
    painter.setPen(Qt::NoPen);
}

// Water shows between the rays of the dorsal and the pectoral fin.
constexpr QPoint SeahorseFinWindows[] = {{28, 24}, {28, 26}, {28, 28}, {28, 30}, {25, 19}};

void seahorseFins(QPainter& painter) {
    painter.fillPath(curve({{25.5, 21, true}, {29.5, 22.5}, {30.5, 27.5}, {29.5, 32}, {25.5, 33, true}}),
                     QColor(206, 190, 120));
    painter.setPen(QPen(QColor(150, 136, 70), 1.0));
    for (qreal y : {23.5, 25.5, 27.5, 29.5, 31.5})
        painter.drawLine(QPointF(25, y - 0.5), QPointF(30, y));
    painter.setPen(Qt::NoPen);
    painter.fillPath(curve({{23, 17, true}, {26, 17.6}, {26.8, 20.5}, {23.5, 20, true}}),
                     QColor(206, 190, 120));
}

// Bony rings across the trunk, and the pale belly plates.
void seahorseMarks(QPainter& painter, const QPainterPath& body) {
    painter.save();
    painter.setClipPath(body, Qt::IntersectClip);
    painter.fillPath(curve({{11, 19}, {16, 18.5}, {16.5, 28}, {19, 38}, {11, 36}}), QColor(200, 184, 112));
    painter.setPen(QPen(QColor(70, 68, 24, 170), 0.9));
    for (qreal y = 19.5; y < 37; y += 3)
        painter.drawLine(QPointF(10, y - 1), QPointF(29, y + 1));
    painter.restore();
}

QImage seahorseImage() {
    QImage image = blankIcon();
    QPainter painter(&image);
    prepare(painter, QRect(6, 1, 24, 47));
    const QColor olive(124, 122, 52);
    seahorseFins(painter);
    seahorseTail(painter, olive);
    const QPainterPath body = curve(SeahorseBody);
    painter.fillPath(body, olive);
    seahorseMarks(painter, body);
    shade(painter, body, QPointF(12, 8), QPointF(28, 30));
    eye(painter, QRect(18, 10, 2, 2), 1.3, QColor(214, 200, 130));
    painter.end();
    QImage figure = finish(image, ThinKeep);
    for (QPoint window : SeahorseFinWindows)
        figure.setPixel(window, 0u);
    return figure;
}

// ---- HARI1: a porcupinefish, puffed up ----

constexpr QPointF PufferCentre(25, 24);
constexpr qreal PufferWidth = 16.5; // half axes of the round body
constexpr qreal PufferHeight = 13.5;
constexpr qreal SpineLength = 5.4;
constexpr int PinholeCount = 6;

// Spines stand all round the body except on the face and at the tail; angles in degrees, 0 to the right.
constexpr qreal SpineAngles[] = {-36, -51, -66, -81, -95, -109, -123, -137, -151, -164,
                                 162, 148, 134, 120, 106, 92,   78,   64,   50,   36};

QPointF onBody(qreal degrees, qreal grow) {
    const qreal a = degrees * std::numbers::pi / 180.0;
    return PufferCentre + QPointF((PufferWidth + grow) * std::cos(a), (PufferHeight + grow) * std::sin(a));
}

void pufferSpines(QPainter& painter) {
    for (qreal angle : SpineAngles) {
        const QPointF tip = onBody(angle, SpineLength);
        const QPointF left = onBody(angle - 7.5, -1.5), right = onBody(angle + 7.5, -1.5);
        QLinearGradient grey(onBody(angle, -1), tip);
        grey.setColorAt(0, QColor(190, 186, 176));
        grey.setColorAt(1, QColor(112, 112, 118));
        painter.fillPath(polygon({left, tip, right}), grey);
    }
}

void pufferFins(QPainter& painter) {
    const QColor fin(236, 222, 160);
    painter.fillPath(curve({{10, 21, true}, {10, 28, true}, {2.5, 32}, {4, 24.5}, {2.5, 17}}), fin);
    painter.fillPath(curve({{12, 15, true}, {8.5, 11.5}, {10.5, 10}, {15, 12.5, true}}), fin);
    painter.fillPath(curve({{12, 33, true}, {8.5, 36.5}, {10.5, 38}, {15, 35.5, true}}), fin);
    painter.fillPath(curve({{38, 24.5}, {44, 24.8}, {47, 27.8}, {44, 30.6}, {38, 31}}),
                     QColor(250, 240, 206));
}

// Brown spots on the back, a pale belly and short spines lying flat over the skin.
void pufferSkin(QPainter& painter, const QPainterPath& body) {
    painter.save();
    painter.setClipPath(body, Qt::IntersectClip);
    QLinearGradient belly(0, 10, 0, 38);
    belly.setColorAt(0.0, QColor(236, 216, 120));
    belly.setColorAt(0.55, QColor(246, 234, 176));
    belly.setColorAt(1.0, QColor(255, 248, 226));
    painter.fillPath(body, belly);
    painter.setBrush(QColor(168, 134, 70));
    for (QPointF spot : {QPointF(16, 15), QPointF(22, 12.5), QPointF(29, 13.5), QPointF(13, 21),
                         QPointF(19, 19), QPointF(26, 18.5), QPointF(34, 16.5)})
        painter.drawEllipse(spot, 1.5, 1.3);
    painter.setPen(QPen(QColor(150, 146, 136), 0.9));
    for (qreal angle : SpineAngles)
        painter.drawLine(onBody(angle + 10, -5), onBody(angle + 10, -2.5));
    painter.restore();
}

void pufferFace(QPainter& painter) {
    painter.fillPath(curve({{26, 25.5, true}, {31, 25.5}, {32, 30.5}, {27.5, 31}}), QColor(246, 236, 186));
    painter.setPen(QPen(QColor(196, 180, 116), 0.8));
    for (QPointF rayEnd : {QPointF(31.5, 26.5), QPointF(31.5, 29), QPointF(29.5, 31)})
        painter.drawLine(QPointF(26.5, 27), rayEnd);
    painter.setPen(Qt::NoPen);
    eye(painter, QRect(33, 22, 3, 3), 1.4, QColor(150, 170, 80));
    painter.fillRect(QRect(32, 21, 1, 1), Qt::white);
    painter.setPen(QPen(QColor(110, 80, 50), 1.0));
    painter.drawLine(QPointF(44, 28.5), QPointF(47, 28.1));
}

// Where two spine bases nearly meet, the notch between them is closed over its innermost pixel,
// leaving a pinhole of water.
void pufferPinholes(QImage& image) {
    int made = 0;
    for (std::size_t i = 0; i + 1 < std::size(SpineAngles) && made < PinholeCount; ++i) {
        const qreal between = (SpineAngles[i] + SpineAngles[i + 1]) / 2;
        QPoint hole(-1, -1);
        for (qreal grow = SpineLength; grow > -2; grow -= 0.25) {
            const QPointF p = onBody(between, grow);
            const QPoint pixel(static_cast<int>(p.x()), static_cast<int>(p.y()));
            if (opaqueAt(image, pixel.x(), pixel.y()))
                break;
            hole = pixel;
        }
        std::vector<QPoint> open;
        for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            if (!opaqueAt(image, hole.x() + step.x(), hole.y() + step.y()))
                open.push_back(hole + step);
        if (open.size() == 1) {
            image.setPixel(open.front(), image.pixel(hole + (hole - open.front())));
            ++made;
        }
    }
}

QImage pufferImage() {
    QImage image = blankIcon();
    QPainter painter(&image);
    prepare(painter, QRect(3, 6, 44, 36));
    pufferSpines(painter);
    pufferFins(painter);
    QPainterPath body;
    body.addEllipse(PufferCentre, PufferWidth, PufferHeight);
    pufferSkin(painter, body);
    shade(painter, body, QPointF(18, 10), QPointF(30, 38));
    pufferFace(painter);
    painter.end();
    QImage figure = finish(image, ThinKeep);
    pufferPinholes(figure);
    return figure;
}

// ---- hira1 and hira2: a flatfish seen from above ----

// The figure below this row changes between the two frames; above it they are the same picture.
constexpr int FlatfishStillRows = 30;

struct FlatfishPose {
    qreal tailDrop; // how far the tail's tip sinks, in pixels
    bool finHangs;  // the anal fin waves down below the body
};

// Fin rays as fine dark lines fanning out from a point, over the fin only.
void rays(QPainter& painter, const QPainterPath& fin, QPointF from, qreal firstDegrees, qreal lastDegrees,
          int count) {
    painter.save();
    painter.setClipPath(fin, Qt::IntersectClip);
    painter.setPen(QPen(QColor(92, 64, 38, 200), 0.7));
    for (int i = 0; i < count; ++i) {
        const qreal a =
            (firstDegrees + (lastDegrees - firstDegrees) * i / (count - 1)) * std::numbers::pi / 180.0;
        painter.drawLine(from, from + QPointF(std::cos(a), std::sin(a)) * 30);
    }
    painter.restore();
}

void flatfishFins(QPainter& painter, const FlatfishPose& pose) {
    const QColor fin(156, 118, 76);
    const qreal d = pose.tailDrop;
    const QPainterPath tail = curve({{39, 30.4, true},
                                     {43, 30.7 + d},
                                     {48.5, 30.1 + d, true},
                                     {47.3, 33 + d},
                                     {48.5, 35.9 + d, true},
                                     {43, 35.2 + d},
                                     {39, 34.9, true}});
    painter.fillPath(tail, fin);
    rays(painter, tail, QPointF(39, 32.7), -14 + 3 * d, 14 + 3 * d, 5);
    if (!pose.finHangs)
        return;
    const QPainterPath hanging =
        curve({{10.5, 34, true}, {15.5, 40.5}, {24, 44.4}, {32, 42}, {37, 35, true}});
    QLinearGradient shade(0, 36, 0, 44);
    shade.setColorAt(0, QColor(128, 94, 58));
    shade.setColorAt(1, QColor(176, 140, 96));
    painter.fillPath(hanging, shade);
    rays(painter, hanging, QPointF(23, 26), 55, 125, 11);
}

const std::vector<Knot> FlatfishOutline{{2.2, 28.5},      {4, 24.2},        {8, 21.6},  {15, 20.4},
                                        {23, 20.3},       {31, 21.4},       {37, 24.5}, {40.5, 28.8},
                                        {42, 30.6, true}, {42, 34.5, true}, {40, 34.6}, {36, 36.2},
                                        {28, 37.6},       {18, 37.6},       {10, 36},   {5, 33.5}};
const std::vector<Knot> FlatfishDisc{{5.2, 28.6}, {8.5, 23.8}, {16, 22.6}, {24, 22.4}, {32, 23.6}, {37.5, 27},
                                     {39.5, 31},  {37, 33.8},  {30, 35.4}, {18, 35.6}, {10, 34.4}, {6.2, 32}};

// Pale speckles and darker blotches, as a sandy bottom-dweller wears them.
void flatfishSkin(QPainter& painter, const QPainterPath& disc) {
    painter.save();
    painter.setClipPath(disc, Qt::IntersectClip);
    painter.setBrush(QColor(84, 58, 34));
    for (QPointF blotch :
         {QPointF(15, 26), QPointF(24, 31), QPointF(31, 26.5), QPointF(19, 33), QPointF(35, 31.5)})
        painter.drawEllipse(blotch, 2.2, 1.6);
    painter.setBrush(QColor(222, 200, 156));
    for (QPointF speck : {QPointF(12.5, 24.5), QPointF(18, 23.8), QPointF(26, 24.5), QPointF(33, 28.5),
                          QPointF(21, 28), QPointF(14.5, 30.5), QPointF(28.5, 33), QPointF(37, 29.5),
                          QPointF(23, 35), QPointF(11, 33.5), QPointF(29.5, 29.5)})
        painter.drawEllipse(speck, 0.8, 0.8);
    painter.restore();
}

// The head end: a gill cover behind the eyes and a lateral line running back to the tail.
void flatfishHead(QPainter& painter, const QPainterPath& disc) {
    painter.save();
    painter.setClipPath(disc, Qt::IntersectClip);
    painter.setPen(QPen(QColor(70, 48, 28), 0.9));
    QPainterPath gill(QPointF(11, 24.5));
    gill.quadTo(QPointF(14.5, 29), QPointF(11, 34));
    painter.drawPath(gill);
    painter.setPen(QPen(QColor(196, 168, 124, 160), 0.8));
    QPainterPath lateral(QPointF(12, 29.5));
    lateral.cubicTo(QPointF(16, 25.5), QPointF(20, 29.5), QPointF(40, 31.5));
    painter.drawPath(lateral);
    painter.restore();
    eye(painter, QRect(7, 27, 2, 2), 0.9, QColor(214, 194, 152));
    eye(painter, QRect(7, 31, 2, 2), 0.9, QColor(214, 194, 152));
}

QImage flatfishDrawn(const FlatfishPose& pose) {
    QImage image = blankIcon();
    QPainter painter(&image);
    prepare(painter, QRect(2, 20, 46, 24));
    flatfishFins(painter, pose);
    const QPainterPath outline = curve(FlatfishOutline), disc = curve(FlatfishDisc);
    painter.fillPath(outline, QColor(156, 118, 76));
    rays(painter, outline - disc, QPointF(22, 29), 0, 360, 64);
    painter.fillPath(disc, QColor(116, 84, 52));
    flatfishSkin(painter, disc);
    shade(painter, outline, QPointF(20, 20), QPointF(22, 38));
    flatfishHead(painter, disc);
    painter.end();
    return finish(image, ThinKeep);
}

} // namespace

QImage seahorse() {
    return seahorseImage();
}

QImage porcupinefish() {
    return pufferImage();
}

QImage flatfish(int frame) {
    const QImage still = flatfishDrawn({0, false});
    if (frame != 2)
        return frame == 1 ? still : QImage();
    QImage swimming = flatfishDrawn({2, true});
    for (int y = 0; y < FlatfishStillRows; ++y)
        for (int x = 0; x < IconSize; ++x)
            swimming.setPixel(x, y, still.pixel(x, y));
    return swimming;
}

} // namespace art
