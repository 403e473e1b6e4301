// The program: makes the application, puts in force the program's style and the toolkit's
// Italian texts, sends the data library's messages to the message window, registers every
// subsystem's function windows with the main window's dispatch, then shows the splash and
// loads the main window, whose load sequence ends with the choice of company and year; the
// event loop runs from there.
#include <QApplication>
#include <memory>

#include "app/registered_windows.h"
#include "core/windows/message_reporter.h"
#include "core/windows/startup.h"
#include "main_window/main_window.h"
#include "main_window/program_style.h"
#include "platform/toolkit_translation.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vemla");
    main_window::InstallProgramStyle();
    platform::InstallToolkitTranslation();
    core::InstallMessageWindowReporter();
    app::RegisterAllWindows();

    std::unique_ptr<main_window::MDIForm1> window;
    core::Main([&window] {
        window = std::make_unique<main_window::MDIForm1>();
        window->formLoad();
    });
    return app.exec();
}
