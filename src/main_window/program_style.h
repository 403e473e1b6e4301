// The program's style: the platform's own, but for the few standard pictures that the main
// window's controls ask for while it is built (the menu bar's and the toolbars' extension
// button), which it draws itself as it draws its other pictures. The platform style reads
// those from image files, and the first image read loads every image format plugin with its
// libraries: showing the main window and the company choice then reads no image. A tab whose
// caption stands on two lines (the VAT communication's) is as high as its lines, where the
// platform style makes every tab one line high and cuts the second.
#pragma once

#include <QProxyStyle>

namespace main_window {

class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle();
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
};

// Installs ProgramStyle as the application's style; once, before the first window is made.
void InstallProgramStyle();

}  // namespace main_window
