// The seams between the program and its surroundings, replaceable in tests: the clock, the
// program's folder, ending the program and the beep. The windows' own seam (modal windows) is
// in core/windows/window_runtime.h.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace core {

namespace runtime {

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

// The one beep of the program: messages, validations, refusals and refused keys. The
// program's version sounds the installed reporter's beep (core/reporter.h: the windows' reporter
// rings the desktop's bell); a test installs a handler that counts instead (empty: back to the
// reporter).
void Beep();
void SetBeepHandler(std::function<void()> handler);

}  // namespace runtime

}  // namespace core
