// Splash, the start picture shown while the main window loads. The start-up shows it
// (ShowSplash); the main window's load sequence unloads it once the main window is shown
// (UnloadSplash); any key pressed on it unloads it at once.
#pragma once

#include <QImage>
#include <QWidget>

namespace core {

class Splash : public QWidget {
    Q_OBJECT
public:
    explicit Splash(const QImage& picture, QWidget* parent = nullptr);
    // Whether the picture has been painted on the window at least once.
    bool painted() const { return painted_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void formLoad();
    QImage picture_;  // drawn as it is, with no copy made for the display
    bool painted_ = false;
};

// Shows the splash window without blocking and paints it at once.
void ShowSplash();
// Unloads the splash window; nothing when it is not shown.
void UnloadSplash();
// The splash window while it is shown, else nullptr.
Splash* SplashWindow();

}  // namespace core
