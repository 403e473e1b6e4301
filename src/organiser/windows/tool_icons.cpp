/*
 * Paints the tool button pictures at run time with QPainter, on a transparent 20 by 20 pixmap, and
 * makes the buttons that show them. MakeToolButton creates the button under its parent, has
 * core::Place name and place it, then hangs the result of ToolIcon on it. Nothing is kept between
 * calls: each button gets a freshly painted icon.
 */
#include "organiser/windows/tool_icons.h"

#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include "core/windows/window_controls.h"

namespace organiser {

QIcon ToolIcon(ToolPicture picture) {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    const auto lines = [&](int shift) {  // four lines of text, aligned by shift
        const int widths[] = {14, 10, 14, 8};
        for (int i = 0; i < 4; ++i) {
            const int w = widths[i];
            const int left = shift < 0 ? 3 : shift == 0 ? 10 - w / 2 : 17 - w;
            painter.drawLine(left, 4 + 4 * i, left + w, 4 + 4 * i);
        }
    };
    switch (picture) {
    case ToolPicture::Font: {
        QFont font(QStringLiteral("Serif"), 12, QFont::Bold);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, 14, 18), Qt::AlignCenter, QStringLiteral("A"));
        painter.fillRect(QRect(11, 14, 8, 5), Qt::red);
        break;
    }
    case ToolPicture::AlignLeft: lines(-1); break;
    case ToolPicture::Centre: lines(0); break;
    case ToolPicture::AlignRight: lines(1); break;
    case ToolPicture::Print:
        painter.setPen(QPen(Qt::black, 1.5));
        painter.drawRect(6, 2, 8, 6);
        painter.setBrush(Qt::lightGray);
        painter.drawRect(2, 8, 16, 7);
        // Drawn last, so that the white sheet covers the lower edge of the grey body.
        painter.setBrush(Qt::white);
        painter.drawRect(5, 13, 10, 5);
        break;
    case ToolPicture::Today:
        painter.setPen(QPen(Qt::black, 1.5));
        painter.setBrush(Qt::white);
        painter.drawRect(2, 3, 16, 15);
        // The red band goes over the top of the white page, so it has to follow the page.
        painter.fillRect(QRect(2, 3, 16, 4), Qt::red);
        painter.setFont(QFont(QStringLiteral("Sans"), 7, QFont::Bold));
        painter.drawText(QRect(2, 7, 16, 11), Qt::AlignCenter, QStringLiteral("1"));
        break;
    case ToolPicture::Back:
    case ToolPicture::Forward: {
        painter.setBrush(Qt::black);
        const bool back = picture == ToolPicture::Back;
        // Mirrored triangles: Back has its base at x 14 and its tip at 5, Forward its base at 6
        // and its tip at 15.
        const QPointF points[] = {{back ? 14.0 : 6.0, 4}, {back ? 14.0 : 6.0, 16},
                                  {back ? 5.0 : 15.0, 10}};
        painter.drawPolygon(points, 3);
        break;
    }
    }
    return QIcon(pixmap);
}

QToolButton* MakeToolButton(QWidget* parent, const char* name, ToolPicture picture,
                            const QString& tooltip, int left, int top) {
    auto* button = core::Place(new QToolButton(parent), QString::fromLatin1(name), left, top, 375, 375);
    button->setIcon(ToolIcon(picture));
    button->setToolTip(tooltip);
    button->setAutoRaise(false);
    return button;
}

}  // namespace organiser
