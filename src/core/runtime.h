// The seams between the program and its surroundings, replaceable in tests:
// modal windows, the beep, the clock, the program's folder, and ending the program.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

class QDialog;

namespace core {

namespace runtime {

// Every modal window of the program is shown through ShowModal. The program's version
// calls exec(); a test installs a handler that receives the loaded dialog, acts on it
// (reads labels, fills fields, clicks buttons) and returns. The answer is the dialog's
// result() once the handler or exec() returns. A file dialog of Qt's is made readable
// first (file_dialog.h). Afterwards the window that was active before it (the main window,
// or the window that asked a message) is active again, also when the modal window closed
// itself.
using ModalHandler = std::function<void(QDialog&)>;
int ShowModal(QDialog& dialog);
// Installs a handler (empty: back to exec()) and answers the one it replaces, so that a
// scoped handler can put the previous one back.
ModalHandler SetModalHandler(ModalHandler handler);

// The beep of messages and validations.
void Beep();
void SetBeepHandler(std::function<void()> handler);

// The clock: today's date and the time of day.
QDateTime Now();
void SetClock(std::function<QDateTime()> clock);  // empty: the system clock

// The folder of the program (where "rr", "sugg6.dat" and the help files lie), ending with "/".
QString ProgramDir();
void SetProgramDir(const QString& dir);  // empty: the folder of the executable

// Ends the program (the close button of the company choice, the sixth wrong password,
// a failed start). The program's version quits the event loop and exits; a test
// installs a handler that records the request instead.
void EndProgram(int code = 0);
void SetEndHandler(std::function<void(int)> handler);

}  // namespace runtime

}  // namespace core
