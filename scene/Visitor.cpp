// The visitor: a seahorse, a porcupinefish or a flatfish crossing near the bottom. Which one it is, and the
// flatfish's frame, is the very picture that sonota holds.
#include "scene/Form1.h"

namespace veloria {

// What a draw of 1 (rise) or 2 (sink) does: the change of Top, then for the flatfish the frame it shows.
struct VisitorMove {
    float top;
    const ImageControl* frame;
};

namespace {

constexpr int VisitorDraw = 4;
constexpr std::int16_t Rise = 1;
constexpr std::int16_t Sink = 2;
// Between runs the visitor rests this far above the bottom edge; a leftward one ends beyond this Left.
constexpr float RestAboveBottom = 90;
constexpr float LeftEnd = -32;

} // namespace

void Form1::swimVisitor(float along, const VisitorMove& onRise, const VisitorMove& onSink) {
    sonota.setLeft(sonota.Left() + along);
    const std::int16_t d = app().random().draw(VisitorDraw);
    const VisitorMove* move = d == Rise ? &onRise : d == Sink ? &onSink : nullptr;
    if (!move)
        return;
    sonota.setTop(sonota.Top() + move->top);
    if (move->frame)
        sonota.setPicture(move->frame->Picture());
}

void Form1::restVisitorIf(bool passedItsEdge) {
    if (passedItsEdge) {
        sonota.setTop(SceneHeight() - RestAboveBottom);
        Timer99.setEnabled(false);
    }
}

void Form1::OnTimer99() {
    const auto shows = [this](const ImageControl& image) { return sonota.Picture() == image.Picture(); };

    // The end tests look at no picture, and the tick goes on after an end.
    if (shows(TATU1))
        swimVisitor(-1, {-2, nullptr}, {2, nullptr});
    restVisitorIf(sonota.Left() < LeftEnd);
    if (shows(HARI1))
        swimVisitor(1, {-2, nullptr}, {2, nullptr});
    restVisitorIf(sonota.Left() > SceneWidth());
    if (shows(hira1))
        swimVisitor(-1, {-1, &hira2}, {2, &hira1});
    else if (shows(hira2))
        swimVisitor(-1, {-2, &hira2}, {1, &hira1});
    restVisitorIf(sonota.Left() < LeftEnd);
}

} // namespace veloria
