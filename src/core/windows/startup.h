// The start of the program: the splash while the main window loads, the working folders of
// the data directory and the name of the running system.
#pragma once

#include <QString>
#include <functional>

namespace core {

// The running system's name, kept by the main window's load sequence.
extern QString gOsName;

// The program's start: shows the splash window and loads the main window (loadMainWindow
// runs its load sequence, which shows it and unloads the splash). The event loop drives the
// program from there.
void Main(const std::function<void()>& loadMainWindow);

// Creates "Temp", "Immagini" and "Spesometro" in the data directory; a folder that exists or
// cannot be made is skipped silently.
void CreateDataFolders();

// From now on every print on the PDF printer, from any window, writes into "Temp" of the data
// directory in use (the system's temporary folder while there is none). The start calls it
// once, with the data folders.
void PrintIntoDataFolder();

// The name of the running system, from the system itself. It is never "Vista": the reduced
// behaviours tied to that name do not apply here.
QString GetWindowsVersionName();

}  // namespace core
