// contact-sheet [OUT.png] [NAME...]: every built-in picture (or the named ones) as the program
// decodes it, at 1x and 4x, over black and over the seabed, with its name; for judging the artwork.
#include "assets/BuiltinPictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int Zoom = 4;
constexpr int Gap = 12;
constexpr int LabelHeight = 18;
constexpr int SheetWidth = 2600;
constexpr int SeabedCropWidth = 300; // a seabed strip's 4x view shows this many of its columns

QImage toImage(const veloria::Picture& picture) {
    QImage image(picture.width(), picture.height(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            image.setPixel(x, y, picture.pixel(x, y));
    }
    return image;
}

// A piece of sand and weed from the first strip, for pictures to be seen against.
QImage seabedBehind(const QImage& strip, QSize size) {
    const int top = std::max(0, strip.height() - size.height());
    return strip.copy(QRect(QPoint(90, top), size).intersected(strip.rect()))
        .copy(0, 0, size.width(), size.height());
}

// One picture: name, then 1x over black, 1x over seabed, 4x over black, 4x over seabed.
QImage cell(const std::string& name, const QImage& picture, const QImage& strip) {
    const bool isStrip = picture.width() > SeabedCropWidth * 2;
    const QImage zoomSource = isStrip ? picture.copy(60, 0, SeabedCropWidth, picture.height()) : picture;
    const QSize zoomed = zoomSource.size() * Zoom;
    const int width = isStrip ? std::max(picture.width(), zoomed.width())
                              : 2 * picture.width() + 2 * zoomed.width() + 4 * Gap;
    const int height = LabelHeight + (isStrip ? picture.height() + Gap + zoomed.height() : zoomed.height());
    QImage out(width, height, QImage::Format_ARGB32);
    out.fill(QColor(60, 60, 70));
    QPainter painter(&out);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, width, LabelHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(name));
    auto place = [&](QPoint at, const QImage& image, QSize size, bool overSeabed) {
        painter.fillRect(QRect(at, size), Qt::black);
        if (overSeabed)
            painter.drawImage(at, seabedBehind(strip, image.size()).scaled(size));
        painter.drawImage(QRect(at, size), image); // nearest-neighbour: no smooth transform is asked for
    };
    if (isStrip) {
        place({0, LabelHeight}, picture, picture.size(), false);
        place({0, LabelHeight + picture.height() + Gap}, zoomSource, zoomed, false);
        return out;
    }
    int x = 0;
    for (auto [size, overSeabed] :
         {std::pair{picture.size(), false}, {picture.size(), true}, {zoomed, false}, {zoomed, true}}) {
        place({x, LabelHeight}, picture, size, overSeabed);
        x += size.width() + Gap;
    }
    return out;
}

QImage layOut(const std::vector<QImage>& cells) {
    std::vector<QPoint> at;
    int x = 0, y = 0, rowHeight = 0;
    for (const QImage& c : cells) {
        if (x > 0 && x + c.width() > SheetWidth)
            x = 0, y += rowHeight + Gap, rowHeight = 0;
        at.emplace_back(x, y);
        x += c.width() + 3 * Gap;
        rowHeight = std::max(rowHeight, c.height());
    }
    QImage sheet(SheetWidth, y + rowHeight, QImage::Format_ARGB32);
    sheet.fill(QColor(40, 40, 48));
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < cells.size(); ++i)
        painter.drawImage(at[i], cells[i]);
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    const std::string output = argc > 1 ? argv[1] : VELORIA_CONTACT_SHEET;
    const std::vector<std::string> only(argv + std::min(argc, 2), argv + argc);
    const QImage strip = toImage(*veloria::builtinPicture("kaitei1"));
    std::vector<QImage> cells;
    for (const veloria::PictureInfo& info : veloria::builtinPictureCatalogue()) {
        const std::string name(info.name);
        if (only.empty() || std::find(only.begin(), only.end(), name) != only.end())
            cells.push_back(cell(name, toImage(*veloria::builtinPicture(info.name)), strip));
    }
    if (!layOut(cells).save(QString::fromStdString(output), "PNG")) {
        std::cerr << "contact-sheet: cannot write " << output << '\n';
        return 1;
    }
    std::cout << output << '\n';
    return 0;
}
