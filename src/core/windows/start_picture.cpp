#include "core/windows/start_picture.h"

#include <QLinearGradient>
#include <QPainter>

#include "core/product.h"

namespace core {

namespace {

constexpr int kPictureWidth = 400;
constexpr int kPictureHeight = 263;

// The splash's texts are Latin characters in Arial's face alone: no other face is merged in for
// characters it would lack, so none is looked for (a sort of every installed font).
QFont ArialFont(int pointSize, int weight = -1) {
    QFont font("Arial", pointSize, weight);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

}  // namespace

QImage StartPicture() {
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kPictureHeight);
    sky.setColorAt(0, QColor(18, 64, 120));
    sky.setColorAt(1, QColor(6, 28, 60));
    painter.fillRect(picture.rect(), sky);

    // A ledger page with its ruled lines, behind the name.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 247, 236));
    painter.drawRoundedRect(QRect(262, 40, 112, 150), 6, 6);
    painter.setPen(QPen(QColor(120, 150, 190), 1));
    for (int y = 62; y < 180; y += 14) painter.drawLine(272, y, 364, y);
    painter.setPen(QPen(QColor(190, 60, 50), 1));
    painter.drawLine(300, 48, 300, 182);

    painter.setPen(Qt::white);
    painter.setFont(ArialFont(40, QFont::Bold));
    painter.drawText(QRect(24, 50, 240, 70), Qt::AlignLeft | Qt::AlignVCenter, kProductName);
    painter.setFont(ArialFont(12));
    painter.drawText(QRect(26, 120, 240, 24), Qt::AlignLeft, "Contabilità semplificata");
    painter.drawText(QRect(26, 144, 240, 24), Qt::AlignLeft, "IVA, registri, scadenze");
    painter.setPen(QColor(200, 215, 235));
    painter.setFont(ArialFont(9));
    painter.drawText(QRect(24, 222, 352, 20), Qt::AlignLeft,
                     QString("Versione ") + kProgramVersion);
    painter.drawText(QRect(24, 222, 352, 20), Qt::AlignRight, "Avvio in corso...");
    return picture;
}

}  // namespace core
