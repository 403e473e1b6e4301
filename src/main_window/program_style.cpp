/*
 * Changes two details of the Qt style in use and leaves the rest to QProxyStyle: the toolbar
 * extension buttons get chevrons drawn in code, and tabs with a caption of several lines get the
 * height they need. Qt itself calls the two overrides while laying out and painting, once
 * InstallProgramStyle has set the style for the whole application.
 */
#include "main_window/program_style.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionTab>
#include <algorithm>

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
        // The shift and the quarter turn map (x, y) to (16 - y, x): the tip at (12, 8) moves to
        // (8, 12) and points down.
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

QSize ProgramStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                     const QSize& size, const QWidget* widget) const {
    QSize wanted = QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    // The cast gives null for a missing option or one of another kind, so option may be used
    // freely after this line.
    if (type != CT_TabBarTab || !tab || !tab->text.contains(QLatin1Char('\n'))) return wanted;
    // The lines of the caption with the room the style leaves above and below one line.
    const int lines = option->fontMetrics.size(Qt::TextShowMnemonic, tab->text).height();
    const int room = pixelMetric(PM_TabBarTabVSpace, option, widget) +
                     2 * pixelMetric(PM_TabBarTabShiftVertical, option, widget);
    // The larger height wins, so a tab is never made lower than the base style wants.
    wanted.setHeight(std::max(wanted.height(), lines + room));
    return wanted;
}

void InstallProgramStyle() { QApplication::setStyle(new ProgramStyle); }

}  // namespace main_window
