/*
 * Paints the window backgrounds, the toolbar strip and the icons with QPainter, from fixed
 * coordinates and colours. The public functions at the end pass their argument on to the drawing
 * functions in the unnamed namespace; the main background and the colour conversion do their work
 * directly. Nothing is kept between calls, so a caller that needs a picture often should hold on
 * to the pixmap. As pixmaps are involved, the application object must exist before a picture is
 * asked for.
 */
#include "main_window/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace main_window {

// Takes the bytes apart from the low end: 0xFF8000 gives red 0x00, green 0x80 and blue 0xFF, that
// is QColor(0, 128, 255).
QColor ColorFromValue(qint64 value) {
    // The range is tested before the masks, which would otherwise turn -1 into plain white (255,
    // 255, 255).
    if (value < 0 || value > 0xFFFFFF) return QColor(171, 171, 171);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QSize MainBackgroundSize() { return QSize(2000, 1400); }

QPixmap MainBackgroundPicture(QSize size) {
    // Each side is first capped at the whole picture and then raised to at least 1, because a
    // painter cannot work on an empty pixmap: 3000 x 0 becomes 2000 x 1.
    size = size.boundedTo(MainBackgroundSize()).expandedTo(QSize(1, 1));
    QPixmap picture(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient, the lines and the waves are laid out for the full 2000 x 1400 whatever size is
    // asked for, and the pixmap's edge cuts them off. This makes a small picture the exact
    // top-left part of the large one; scaling to the size would shift the pattern whenever a
    // window is resized.
    QLinearGradient sky(0, 0, 2000, 1400);
    sky.setColorAt(0.0, QColor(222, 232, 243));
    sky.setColorAt(0.55, QColor(196, 213, 232));
    sky.setColorAt(1.0, QColor(160, 184, 212));
    p.fillRect(picture.rect(), sky);
    // Soft ledger lines, as on a bookkeeper's sheet.
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    for (int y = 24; y < 1400; y += 24) p.drawLine(0, y, 2000, y);
    // Gentle waves across the lower part.
    for (int i = 0; i < 3; ++i) {
        QPainterPath wave;
        // The waves start at 900, 1040 and 1180 and each is closed down to the bottom edge, so
        // they overlap and the whiteness builds up downwards. The curves stay below y = 740, so a
        // picture of that height or less shows none.
        const int base = 900 + i * 140;
        wave.moveTo(0, base);
        wave.cubicTo(500, base - 160, 1300, base + 160, 2000, base - 60);
        wave.lineTo(2000, 1400);
        wave.lineTo(0, 1400);
        wave.closeSubpath();
        p.fillPath(wave, QColor(255, 255, 255, 28 + i * 10));
    }
    return picture;
}

namespace {

// Draws a 64 x 64 tile. The steps of the patterns divide 64, so the tiles join without a seam;
// keep to such steps when changing one. A style other than 1 or 2 gets the sage grid.
QPixmap DrawStyleBackground(int style) {
    QImage tile(64, 64, QImage::Format_RGB32);
    QPainter p(&tile);
    switch (style) {
    case 1:  // pale steel blue, fine diagonal hatch
        tile.fill(QColor(226, 233, 241));
        p.setPen(QColor(214, 223, 234));
        // The negative starts cover the upper left half: d = -64 only touches the corner (0, 0),
        // and d = 0 runs from corner to corner.
        for (int d = -64; d < 64; d += 8) p.drawLine(d, 64, d + 64, 0);
        break;
    case 2:  // warm paper with faint dots
        tile.fill(QColor(241, 236, 224));
        p.setPen(QColor(228, 221, 204));
        // Every second row is shifted by half a step: at y = 4 the dots start at x = 2, at y = 12
        // they start at x = 6.
        for (int y = 4; y < 64; y += 8)
            for (int x = (y / 8 % 2) * 4 + 2; x < 64; x += 8) p.drawPoint(x, y);
        break;
    default:  // pale sage with a light grid
        tile.fill(QColor(228, 238, 228));
        p.setPen(QColor(216, 229, 216));
        for (int k = 0; k < 64; k += 16) {
            p.drawLine(k, 0, k, 63);
            p.drawLine(0, k, 63, k);
        }
        break;
    }
    // The painter is ended first, so that the drawing is finished before the image is read.
    p.end();
    return QPixmap::fromImage(tile);
}

QPixmap DrawToolbarStrip() {
    QPixmap strip(2000, 37);
    QPainter p(&strip);
    QLinearGradient g(0, 0, 0, 37);
    g.setColorAt(0.0, QColor(250, 251, 253));
    g.setColorAt(0.5, QColor(229, 235, 243));
    g.setColorAt(1.0, QColor(205, 215, 229));
    // The gradient covers the whole pixmap, so no fill is needed beforehand; the dark line then
    // takes the last row, 36 of 0 to 36.
    p.fillRect(strip.rect(), g);
    p.setPen(QColor(176, 190, 208));
    p.drawLine(0, 36, 2000, 36);
    return strip;
}

// Draws the page shared by four toolbar buttons, for a 24 x 24 picture. It leaves its own pen,
// brush and font set on the painter, so anything drawn after it must set these again. The half
// coordinates put a line one pixel wide in the middle of a pixel row, which keeps it sharp.
void Sheet(QPainter& p, const QColor& band, const QString& mark) {
    p.setPen(QPen(QColor(90, 100, 115), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(4.5, 1.5, 15, 20), 1.5, 1.5);
    p.fillRect(QRectF(5, 2, 14, 5), band);
    p.setPen(QColor(150, 160, 175));
    for (int y = 10; y <= 18; y += 3) p.drawLine(7, y, 17, y);
    QFont f = p.font();
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The text box reaches one pixel above and below the band, giving the 9 pixel letter room
    // while its centre stays on the band's centre.
    p.drawText(QRectF(5, 1, 14, 7), Qt::AlignCenter, mark);
}

QPixmap DrawProgramPicture() {
    QPixmap picture(32, 32);
    // A new pixmap has undefined contents, so it must be cleared before an icon that leaves parts
    // of it uncovered is drawn.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 70, 50), 1.2));
    p.setBrush(QColor(40, 130, 80));
    p.drawRoundedRect(QRectF(3.5, 2.5, 25, 27), 3, 3);
    p.setBrush(QColor(250, 250, 245));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(8, 6, 17, 20));
    p.setPen(QColor(150, 170, 160));
    for (int y = 10; y <= 24; y += 4) p.drawLine(10, y, 23, y);
    QFont f = p.font();
    // A size in pixels keeps the letter in proportion to the 32 pixel icon whatever the screen's
    // resolution; a point size would vary with it.
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(40, 130, 80));
    p.drawText(QRectF(8, 6, 17, 20), Qt::AlignCenter, QStringLiteral("V"));
    return picture;
}

// An index without a case, such as 4 or 9, gives a fully transparent 24 x 24 picture, not a null
// one. The case numbers are the caller's button indexes, so they must not be renumbered here
// alone.
QPixmap DrawToolbarButton(int index) {
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen outline(QColor(70, 80, 95), 1.2);
    switch (index) {
    case 0: {  // exit: a door with an arrow
        p.setPen(outline);
        p.setBrush(QColor(181, 126, 82));
        p.drawRect(QRectF(4.5, 2.5, 10, 19));
        p.setBrush(QColor(230, 200, 90));
        p.drawEllipse(QPointF(12, 12), 1, 1);
        p.setPen(QPen(QColor(200, 40, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 12), QPointF(21, 12));
        p.drawLine(QPointF(18, 9), QPointF(21, 12));
        p.drawLine(QPointF(18, 15), QPointF(21, 12));
        break;
    }
    case 1:  // cascade
        p.setPen(outline);
        // Each window is drawn over the one before, 4 pixels further right and down (2.5, 6.5,
        // 10.5), so the last lies in front.
        for (int k = 0; k < 3; ++k) {
            const QRectF r(2.5 + k * 4, 2.5 + k * 4, 13, 11);
            p.setBrush(Qt::white);
            p.drawRect(r);
            p.fillRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, 3),
                       QColor(60, 110, 190));
        }
        break;
    case 2: {  // calculator
        p.setPen(outline);
        p.setBrush(QColor(120, 130, 145));
        p.drawRoundedRect(QRectF(4.5, 1.5, 15, 21), 2, 2);
        p.fillRect(QRectF(7, 4, 10, 4), QColor(200, 225, 190));
        p.setBrush(QColor(235, 238, 242));
        p.setPen(Qt::NoPen);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) p.drawRect(QRectF(7 + c * 3.5, 10 + r * 3.8, 2.6, 2.6));
        break;
    }
    case 3: {  // summary: a bar chart
        p.setPen(Qt::NoPen);
        const QColor colours[] = {QColor(70, 130, 200), QColor(220, 120, 50), QColor(80, 170, 90)};
        const int heights[] = {10, 16, 7};
        // The bars stand on y = 21, so the top is 21 less the height: the bar of 16 begins at y =
        // 5. The axis comes afterwards, to lie over their feet.
        for (int k = 0; k < 3; ++k)
            p.fillRect(QRectF(4 + k * 6, 21 - heights[k], 4.5, heights[k]), colours[k]);
        p.setPen(outline);
        p.drawLine(QPointF(2.5, 21.5), QPointF(21.5, 21.5));
        break;
    }
    case 5: {  // agenda: a calendar page
        p.setPen(outline);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(3.5, 4.5, 17, 16), 1.5, 1.5);
        p.fillRect(QRectF(4, 5, 16, 4.5), QColor(200, 50, 50));
        p.setPen(QColor(120, 130, 145));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) p.drawPoint(QPointF(6.5 + c * 3.8, 12 + r * 3));
        p.setPen(QPen(QColor(70, 80, 95), 1.6));
        p.drawLine(QPointF(8, 2.5), QPointF(8, 6.5));
        p.drawLine(QPointF(16, 2.5), QPointF(16, 6.5));
        break;
    }
    case 6: {  // notes: a yellow note with a pencil
        p.setPen(outline);
        p.setBrush(QColor(250, 225, 100));
        p.drawRect(QRectF(3.5, 3.5, 15, 16));
        p.setPen(QColor(190, 160, 60));
        for (int y = 8; y <= 16; y += 3) p.drawLine(6, y, 15, y);
        p.setPen(QPen(QColor(60, 90, 160), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 19), QPointF(21, 8));
        break;
    }
    case 7: {  // parameters: a gear
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(110, 120, 135));
        // With the origin moved to the centre, each turn of 45 degrees goes round the middle of
        // the icon. Eight teeth make 360 degrees, and both discs can be drawn at (0, 0).
        p.translate(12, 12);
        for (int k = 0; k < 8; ++k) {
            p.drawRect(QRectF(-1.8, -10, 3.6, 5));
            p.rotate(45);
        }
        p.drawEllipse(QPointF(0, 0), 7, 7);
        // The hole is a light disc painted last, not a transparent one.
        p.setBrush(QColor(235, 238, 242));
        p.drawEllipse(QPointF(0, 0), 2.8, 2.8);
        break;
    }
    case 8: {  // chart of accounts: a tree
        // The branches are drawn first, so that the boxes cover their ends.
        p.setPen(QPen(QColor(90, 100, 115), 1.2));
        p.drawLine(QPointF(6, 6), QPointF(6, 19));
        p.drawLine(QPointF(6, 12), QPointF(12, 12));
        p.drawLine(QPointF(6, 19), QPointF(12, 19));
        p.setPen(outline);
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(QRectF(2.5, 2.5, 8, 5));
        p.setBrush(QColor(120, 170, 230));
        p.drawRect(QRectF(12.5, 9.5, 9, 5));
        p.drawRect(QRectF(12.5, 16.5, 9, 5));
        break;
    }
    // The next four cases share one sheet and differ only in band colour and mark: 13 and 15 are
    // green, 14 and 16 red.
    case 13:
        Sheet(p, QColor(40, 140, 70), QStringLiteral("V"));
        break;
    case 14:
        Sheet(p, QColor(190, 60, 50), QStringLiteral("A"));
        break;
    case 15:
        Sheet(p, QColor(40, 140, 70), QStringLiteral("-"));
        break;
    case 16:
        Sheet(p, QColor(190, 60, 50), QStringLiteral("-"));
        break;
    case 19: {  // receipts: a till receipt
        p.setPen(outline);
        p.setBrush(Qt::white);
        QPainterPath receipt;
        receipt.moveTo(6.5, 2.5);
        receipt.lineTo(17.5, 2.5);
        receipt.lineTo(17.5, 21.5);
        // The torn edge runs from right to left in four teeth of 2.75 pixels: the last one ends at
        // 14.75 - 3 * 2.75 = 6.5, exactly the left side. A change to the width or the number of
        // teeth must keep this sum.
        for (int k = 0; k < 4; ++k) {
            receipt.lineTo(16.1 - k * 2.75, 20);
            receipt.lineTo(14.75 - k * 2.75, 21.5);
        }
        receipt.lineTo(6.5, 21.5);
        receipt.closeSubpath();
        p.drawPath(receipt);
        p.setPen(QColor(150, 160, 175));
        for (int y = 6; y <= 15; y += 3) p.drawLine(8, y, 16, y);
        p.setPen(QPen(QColor(40, 40, 40), 1.3));
        p.drawLine(12, 17, 16, 17);
        break;
    }
    case 20: {  // amounts outside VAT: coins
        p.setPen(outline);
        p.setBrush(QColor(230, 190, 70));
        // The lowest coin is drawn first (13.5, then 9.5 and 5.5), so each one overlaps the coin
        // beneath it.
        for (int k = 0; k < 3; ++k) p.drawEllipse(QRectF(4.5, 13.5 - k * 4, 15, 7));
        break;
    }
    case 21: {  // backup: a disk
        p.setPen(outline);
        p.setBrush(QColor(60, 90, 160));
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 1.5, 1.5);
        p.fillRect(QRectF(7, 4, 10, 6), QColor(220, 225, 232));
        p.fillRect(QRectF(6, 13, 12, 7), Qt::white);
        break;
    }
    default:
        break;
    }
    return picture;
}

}  // namespace

QPixmap StyleBackgroundPicture(int style) { return DrawStyleBackground(style); }

QPixmap ToolbarStripPicture() { return DrawToolbarStrip(); }

QPixmap ProgramPicture() { return DrawProgramPicture(); }

QPixmap ToolbarButtonPicture(int index) { return DrawToolbarButton(index); }

}  // namespace main_window
