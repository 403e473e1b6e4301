// The function windows of the program, by window name ("MCFA", "LISTAPC", "SCELTA"...).
//
// Each subsystem registers the windows it builds, once at start (its RegisterWindows()
// procedure, called from app::RegisterAllWindows):
//
//     mainwindow::RegisterWindowOf<LISTAPC>("LISTAPC");
//     mainwindow::RegisterWindow(name, [member] { return new DocumentWindow(member); });
//
// The factory builds the window afresh each time it is shown after being closed: a
// QWidget for a window shown without blocking (it becomes a child of the main window's
// area), a QDialog for a modal one. The menu keys, the toolbar buttons and the other
// windows open registered windows by name; which name a key opens, and whether it blocks,
// is fixed by the dispatch (command_dispatch.h). A name that nobody registered answers like
// an unknown key.
//
// Function windows are single instances: showing a window that is open brings it forward.
// A window is open from its showing until it closes (close() on it, or on its frame).
#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

class QWidget;

namespace mainwindow {

using WindowFactory = std::function<QWidget*()>;

void RegisterWindow(const QString& name, WindowFactory factory);
// The window class built with its default constructor: RegisterWindowOf<LISTAPC>("LISTAPC").
template <class Window>
void RegisterWindowOf(const char* name) {
    RegisterWindow(QString::fromLatin1(name), [] { return new Window; });
}
bool IsWindowRegistered(const QString& name);
// Forgets every registration and every open window (tests).
void ClearWindowRegistry();

// The open instance of a window; nullptr when it is not open.
QWidget* OpenWindow(const QString& name);

// A window factory may throw this to report that the window cannot be loaded; the
// number is shown in the failure message. Any other exception reports kLoadFailure.
struct WindowLoadError : std::runtime_error {
    explicit WindowLoadError(int number, const char* what = "window load failed")
        : std::runtime_error(what), number(number) {}
    int number;
};

// Error numbers of the failure message "Impossibile caricare il modulo..."
constexpr int kLoadFailure = 5;     // a window that could not be built
constexpr int kTypeMismatch = 13;   // a parameter that is not a number where one is needed
constexpr int kFileNotFound = 53;   // a program that could not be started
constexpr int kPathAccess = 75;     // a file that could not be written

// Shows a registered window without blocking, as a child of the main window's area (or as
// a window of its own when there is no main window); an open one is brought forward.
// Returns the window; nullptr when the name is not registered. Throws WindowLoadError
// when the factory fails.
QWidget* ShowModeless(const QString& name);

// Shows a registered window as a modal window through runtime::ShowModal and returns its
// result once it has closed; -1 when the name is not registered. Throws WindowLoadError
// when the factory fails.
int ShowModal(const QString& name);

}  // namespace mainwindow
