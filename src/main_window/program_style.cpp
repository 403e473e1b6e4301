#include "main_window/program_style.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace main_window {

namespace {

// Two chevrons pointing right (or down), 16 x 16, in the style's text colour.
QIcon ExtensionPicture(Qt::Orientation orientation, const QColor& colour) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (orientation == Qt::Vertical) {
        p.translate(16, 0);
        p.rotate(90);
    }
    for (const qreal x : {4.5, 8.5}) {
        const QPointF chevron[] = {{x, 4.5}, {x + 3.5, 8}, {x, 11.5}};
        p.drawPolyline(chevron, 3);
    }
    return QIcon(picture);
}

}  // namespace

ProgramStyle::ProgramStyle() = default;

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const {
    const QColor text = standardPalette().color(QPalette::WindowText);
    switch (standardIcon) {
    case SP_ToolBarHorizontalExtensionButton:
        return ExtensionPicture(Qt::Horizontal, text);
    case SP_ToolBarVerticalExtensionButton:
        return ExtensionPicture(Qt::Vertical, text);
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}

void InstallProgramStyle() { QApplication::setStyle(new ProgramStyle); }

}  // namespace main_window
