// Splash, the start picture shown while the main window loads. The start-up shows it
// (ShowSplash); the main window's load sequence unloads it once the main window is shown
// (UnloadSplash); any key pressed on it unloads it at once.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

namespace core {

class Splash : public QWidget {
    Q_OBJECT
public:
    explicit Splash(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void formLoad();
    QImage picture_;  // drawn as it is, with no copy made for the display
};

// Shows the splash window without blocking and paints it before returning. `meanwhile`, when
// given, runs between the two: the first painting of a window waits for the display to have
// put it up, and the start-up builds the main window there instead of waiting idle.
void ShowSplash(const std::function<void()>& meanwhile = {});
// Unloads the splash window; nothing when it is not shown.
void UnloadSplash();
// The splash window while it is shown, else nullptr.
Splash* SplashWindow();

}  // namespace core
