#include "core/windows/splash_screen.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include "core/windows/start_picture.h"
#include "core/windows/window_look.h"

namespace core {

namespace {
QPointer<Splash> gSplash;
constexpr int kPictureWidth = 400;
constexpr int kPictureHeight = 263;

}  // namespace

Splash::Splash(const QImage& picture, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), picture_(picture) {
    setObjectName("Splash");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kPictureWidth, kPictureHeight);
    setFocusPolicy(Qt::StrongFocus);
    formLoad();
}

void Splash::formLoad() { CentreOnScreen(*this); }

void Splash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
    painted_ = true;
}

void Splash::keyPressEvent(QKeyEvent*) { close(); }

void ShowSplash() {
    if (gSplash) return;
    gSplash = new Splash(StartPicture());
    gSplash->show();
    // A splash window processes the events pending as it shows, which paints it once the
    // display has exposed it; it is painted here when the exposure came later.
    if (!gSplash->painted()) gSplash->repaint();
    QCoreApplication::processEvents();
}

void UnloadSplash() {
    if (gSplash) gSplash->close();
}

Splash* SplashWindow() { return gSplash.data(); }

}  // namespace core
