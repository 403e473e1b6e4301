#include "core/windows/start_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <future>

#include "core/product.h"
#include "core/windows/kept_pictures.h"
#include "platform/font_faces.h"
#include "platform/picture_file.h"

namespace core {

namespace {

constexpr int kPictureWidth = 400;
constexpr int kPictureHeight = 263;

// What a picture is drawn into: the display's pixel format and resolution, taken on the GUI
// thread so that a drawing on another thread comes out the same.
struct Surface {
    QImage::Format format = QImage::Format_RGB32;
    int dotsPerMeterX = 0;
    int dotsPerMeterY = 0;
};

Surface DisplaySurface() {
    const QImage probe(1, 1, QPixmap(1, 1).toImage().format());
    return {probe.format(), probe.dotsPerMeterX(), probe.dotsPerMeterY()};
}

// The splash's texts are Latin characters in Arial's face alone: no other face is merged in for
// characters it would lack, so none is looked for (a sort of every installed font).
QFont ArialFont(int pointSize, int weight = -1) {
    QFont font("Arial", pointSize, weight);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QImage Draw(const Surface& surface) {
    QImage picture(kPictureWidth, kPictureHeight, surface.format);
    picture.setDotsPerMeterX(surface.dotsPerMeterX);
    picture.setDotsPerMeterY(surface.dotsPerMeterY);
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

QByteArray TextFaces() {
    return platform::ResolvedFaces(
        {{QStringLiteral("Arial"), true}, {QStringLiteral("Arial"), false}});
}

// The faces of the texts, told on a thread from the program's start (PrepareStartPicture).
std::future<QByteArray> gTextFaces;

// Everything that shapes the picture besides the code above; empty when fontconfig cannot
// tell the faces (the picture is then drawn every time).
QByteArray Key(const Surface& surface) {
    const QByteArray faces = gTextFaces.valid() ? gTextFaces.get() : TextFaces();
    if (faces.isEmpty()) return {};
    return KeptPictureKey("start picture " + QByteArray::number(int(surface.format)) + ' ' +
                          QByteArray::number(surface.dotsPerMeterX) + ' ' +
                          QByteArray::number(surface.dotsPerMeterY) + '\n' + faces);
}

constexpr char kFileName[] = "start-picture";

// The last picture StartPicture read from its file, to be checked (GUI thread only).
struct Kept {
    QString path;
    QByteArray key;
    QImage picture;
    Surface surface;
};
Kept gKept;
bool gLastWasKept = false;

}  // namespace

void PrepareStartPicture() {
    if (!gTextFaces.valid()) gTextFaces = std::async(std::launch::async, TextFaces);
}

QImage DrawStartPicture() { return Draw(DisplaySurface()); }

QByteArray StartPictureKey() { return Key(DisplaySurface()); }

QImage StartPicture() {
    const Surface surface = DisplaySurface();
    const QString path = KeptPicturePath(kFileName);
    gLastWasKept = false;
    if (path.isEmpty()) return Draw(surface);
    const QByteArray key = Key(surface);
    if (!key.isEmpty()) {
        QImage kept = platform::ReadPictureFile(path, key);
        if (!kept.isNull()) {
            gKept = {path, key, kept, surface};
            gLastWasKept = true;
            return kept;
        }
    }
    const QImage drawn = Draw(surface);
    if (!key.isEmpty())
        KeepPictureLater([path, key, drawn] { platform::WritePictureFile(path, key, drawn); });
    return drawn;
}

bool StartPictureWasKept() { return gLastWasKept; }

void CheckKeptStartPicture() {
    if (gKept.picture.isNull()) return;
    KeepPictureLater([kept = std::exchange(gKept, {})] {
        const QImage drawn = Draw(kept.surface);
        if (drawn != kept.picture) platform::WritePictureFile(kept.path, kept.key, drawn);
    });
}

}  // namespace core
