// The program: a session bus that cannot be had is not looked for, the memory a report frees
// is kept for the next one, the fonts' configuration starts being read and the session bus
// being connected on threads, the archives the load sequence opens start being opened on a
// thread, the data library's messages go to the message window, the function windows of every
// subsystem are registered with the main window's dispatch, the main window's pictures start
// being drawn, then Main shows the splash and loads the main window (its background and the
// print font check's two families start being told first), whose load sequence ends with the
// choice of company and year; the event loop runs from there.
#include <QApplication>
#include <QDBusConnection>
#include <QScreen>
#include <memory>
#include <thread>

#include "app/registered_windows.h"
#include "core/windows/message_reporter.h"
#include "core/windows/start_picture.h"
#include "core/windows/startup.h"
#include "main_window/load_sequence.h"
#include "main_window/main_window.h"
#include "main_window/pictures.h"
#include "main_window/program_style.h"
#include "platform/memory_reuse.h"
#include "platform/printers.h"
#include "platform/session_bus.h"
#include "platform/toolkit_translation.h"

int main(int argc, char** argv) {
    // Where no session bus can be had, Qt's accessibility is told so instead of forking the
    // program to try to start one (before any thread starts: it changes the environment).
    platform::NameNoSessionBusWhenNoneCanStart();
    // What a report frees serves the next one.
    platform::KeepFreedMemoryForReuse();
    // The fonts' configuration, which the splash and the main window's texts need, is read
    // while the application connects to the display.
    core::PrepareStartPicture();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vemla");
    // The company list, the VAT codes and the parameters are opened while the splash shows, so
    // that the load sequence finds their connections ready.
    main_window::PrepareLoadArchives();
    // Qt's accessibility connects to the session bus when the first window shows, and waits
    // for the connection (starting a bus when there is none); it is made meanwhile instead.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))
        std::thread([] { QDBusConnection::sessionBus(); }).detach();
    main_window::InstallProgramStyle();
    platform::InstallToolkitTranslation();
    core::InstallMessageWindowReporter();
    app::RegisterAllWindows();
    // The main window's own pictures are drawn while the splash is put up.
    main_window::PrepareWindowPictures();
    std::unique_ptr<main_window::MDIForm1> window;
    core::Main([&window] {
        // The main background the main window shows over the screen is drawn while it loads,
        // once the splash is up (drawn with the splash, it slowed the splash's own drawing).
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            main_window::PrepareMainBackground(screen->availableGeometry().size());
        // The print font check's two families are told on a thread meanwhile too, by
        // fontconfig alone, its configuration read by now for the splash's texts (a second
        // thread reading it at the same time would read it again).
        platform::PreparePrinterFontFamilies();
        window = std::make_unique<main_window::MDIForm1>();
        window->formLoad();
    });
    return app.exec();
}
