#include "core/windows/splash_screen.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "core/windows/start_picture.h"
#include "core/windows/window_look.h"
#include "platform/native_splash.h"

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
    if (gSplash || platform::NativeSplashShown()) return;
    const QImage picture = StartPicture();
    // On an X11 display that takes the picture as it is, the splash is made there directly: it
    // waits for no answer of the display's, as a toolkit window does while it is made and shown.
    if (!platform::ShowNativeSplash(picture, CentredOnScreen(picture.size()), UnloadSplash)) {
        gSplash = new Splash(picture);
        gSplash->show();
        // A splash window processes the events pending as it shows, which paints it once the
        // display has exposed it; it is painted here when the exposure came later. Painting it
        // again would first wait for the display to have read the picture just sent.
        if (!gSplash->painted()) gSplash->repaint();
        QCoreApplication::processEvents();
    }
    // A kept picture is drawn again once the start-up is over, to tell whether it still holds.
    if (StartPictureWasKept()) QTimer::singleShot(0, qApp, CheckKeptStartPicture);
}

void UnloadSplash() {
    platform::CloseNativeSplash();
    if (gSplash) gSplash->close();
}

Splash* SplashWindow() { return gSplash.data(); }

}  // namespace core
