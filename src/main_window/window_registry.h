// The function windows of the program, by window name ("MCFA", "LISTAPC", "SCELTA"...).
//
// Each subsystem registers the windows it builds, once at start (its RegisterWindows()
// procedure, called from app::RegisterAllWindows):
//
//     main_window::RegisterWindowOf<LISTAPC>("LISTAPC");
//     main_window::RegisterWindow(name, [member] { return new DocumentWindow(member); });
//     main_window::RegisterWindowOf<REGSCA2, NewDeadlineProposal>("REGSCA2");
//
// A window that needs to know what to show gets it from the window that opens it, as a plain
// value handed to ShowModeless or ShowModal (a registration to revise, a deadline to propose),
// never through a global: the factory receives it, and the window's constructor takes it.
//
//     main_window::ShowModal("REGSCA2", proposal);
//
// The factory builds the window afresh each time it is shown after being closed: a
// QWidget for a window shown without blocking (it becomes a child of the main window's
// area), a QDialog for a modal one. The menu keys, the toolbar buttons and the other
// windows open registered windows by name; which name a key opens, and whether it blocks,
// is fixed by the dispatch (command_dispatch.h). A name that nobody registered answers like
// an unknown key.
//
// Function windows are single instances: showing a window that is open brings it forward.
// A window is open from its showing until it closes (close() on it, or on its frame). A window
// shown without blocking closes as by its close box on Ctrl+F4, whatever control has the
// focus, and on Esc that it leaves unhandled as core::EscapeClosesWindow says
// (core/windows/window_input.h: when it has no cancel button; a window with one closes by it,
// or as its own Esc rule says).
#pragma once

#include <QString>
#include <QStringList>
#include <any>
#include <functional>
#include <stdexcept>
#include <type_traits>

class QWidget;

namespace main_window {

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

using WindowFactory = std::function<QWidget*()>;
// A factory of a window that takes a value from its opener; the value as handed to
// ShowModeless or ShowModal (empty when none was).
using WindowFactoryTaking = std::function<QWidget*(const std::any& argument)>;

void RegisterWindow(const QString& name, WindowFactory factory);
void RegisterWindowTaking(const QString& name, WindowFactoryTaking factory);
// The window class built with its default constructor: RegisterWindowOf<LISTAPC>("LISTAPC");
// or, given the type of the value it takes, with a constructor taking that value
// (RegisterWindowOf<REGSCA2, NewDeadlineProposal>): opened without a value of that type, it
// fails to load with kTypeMismatch.
template <class Window, class Argument = void>
void RegisterWindowOf(const char* name) {
    if constexpr (std::is_void_v<Argument>) {
        RegisterWindow(QString::fromLatin1(name), [] { return new Window; });
    } else {
        RegisterWindowTaking(QString::fromLatin1(name), [](const std::any& argument) -> QWidget* {
            const auto* value = std::any_cast<Argument>(&argument);
            if (!value) throw WindowLoadError(kTypeMismatch, "window argument of another type");
            return new Window(*value);
        });
    }
}
bool IsWindowRegistered(const QString& name);
// The names of every registered window, sorted.
QStringList RegisteredWindowNames();
// Forgets every registration and every open window (tests).
void ClearWindowRegistry();

// The open instance of a window; nullptr when it is not open.
QWidget* OpenWindow(const QString& name);

// Shows a registered window without blocking, as a child of the main window's area (or as
// a window of its own when there is no main window), built with `argument`; an open one is
// brought forward as it is. Returns the window; nullptr when the name is not registered.
// Throws WindowLoadError when the factory fails.
QWidget* ShowModeless(const QString& name, const std::any& argument = {});

// Shows a registered window, built with `argument`, as a modal window through
// runtime::ShowModal and returns its result once it has closed; -1 when the name is not
// registered. Throws WindowLoadError when the factory fails. A window that is no dialog of its
// own is shown in a dialog frame: it closes with the window (the window's close(), the frame's
// close box, Esc that the window leaves to the frame) and answers QDialog::Rejected.
int ShowModal(const QString& name, const std::any& argument = {});

}  // namespace main_window
