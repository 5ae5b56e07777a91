#include "platform/qt/QtDialogSetup.h"

#include "toolkit/Control.h"

#include <QGuiApplication>
#include <QStyle>
#include <QStyleFactory>

#include <cmath>

namespace veloria {

namespace {

constexpr double LayoutDotsPerInch = 96;
constexpr double PointsPerInch = 72;

} // namespace

std::unique_ptr<QApplication> makeDialogApplication(int& argc, char** argv) {
    // The layout is in whole pixels: a screen scaled by 1.5 would stretch it unevenly, so round to 1 or 2.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // Fonts and the style's metrics at 96 dots per inch in Qt's logical pixels, as the layout was drawn:
    // a screen that reports 144 is scaled by 2, and would otherwise draw everything at 72 inside that.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho"));
    auto app = std::make_unique<QApplication>(argc, argv);
    // A desktop theme's style may draw bigger check boxes than the layout leaves room for, and a dark
    // palette would turn the black captions light.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
    }
    return app;
}

QFont dialogFont(const Font& font) {
    QFont qfont(QString::fromStdString(font.family));
    qfont.setPixelSize(static_cast<int>(std::lround(font.pointSize * LayoutDotsPerInch / PointsPerInch)));
    qfont.setBold(font.bold);
    return qfont;
}

} // namespace veloria
