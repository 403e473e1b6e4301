// The session bus when none can be had. Qt's accessibility connects to the desktop's session bus
// as the first window shows, and the window waits for it. With no bus named and none at the
// user's runtime folder, the bus library forks the whole program to run "dbus-launch", which
// starts a bus for the display; where dbus-launch is not installed, that fork (and the copying
// of every page the program writes afterwards) only ends in the same "no bus", some 10 ms later
// on a virtual machine. The program then names no bus up front, and the connection fails at once.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// What the bus library looks at, in its order, to find the session bus.
struct SessionBusPlaces {
    bool addressSet = false;        // DBUS_SESSION_BUS_ADDRESS is in the environment (even empty)
    bool runtimeBusExists = false;  // $XDG_RUNTIME_DIR/bus exists
    QStringList launchers;          // the files the library would run to start a bus
};

// The files the bus library tries to run to start a bus: its own installed dbus-launch, then
// dbus-launch in each folder of the search path (an empty folder is the current one, no path the
// system's default).
QStringList SessionBusLaunchers(const QString& searchPath, bool searchPathSet);

// Whether the library would try to start a bus that cannot start: no bus named, none in the
// runtime folder, and none of the launchers is an executable file.
bool SessionBusStartIsImpossible(const SessionBusPlaces& places);

// Names "disabled:" as the session bus's address when starting one is impossible (the above, on
// this process's environment); nothing otherwise. Called first thing in main, before any thread
// starts, as it changes the environment (which the program's children then inherit: they would
// have found no bus either).
void NameNoSessionBusWhenNoneCanStart();

}  // namespace platform
