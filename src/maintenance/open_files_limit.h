// What the user is told when the process's limit of open files was met: the one text of the
// backup and of the restore, each of which adds what else may be done; and how many files the
// process may still open, for a piece of work to keep within.
//
//   OpenFilesLimitText(QStringLiteral("Il backup"))  // "Il backup ha raggiunto il limite ..."
#pragma once

#include <QString>

namespace maintenance {

// "WHO ha raggiunto il limite dei file che il programma può tenere aperti. Aumentare il limite
// dei file aperti del sistema (ulimit -n)" - without a closing full stop.
QString OpenFilesLimitText(const QString& who);

// Whether a failure's errno is a limit of open files met (the process's or the system's).
bool OpenFilesLimitMet(int error);

// The files this process may still open: its limit of open files less those open below it.
int FreeDescriptors();

}  // namespace maintenance
