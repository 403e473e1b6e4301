#include "maintenance/open_files_limit.h"

#include <cerrno>

namespace maintenance {

QString OpenFilesLimitText(const QString& who) {
    return who + QStringLiteral(
                     " ha raggiunto il limite dei file che il programma può tenere aperti. "
                     "Aumentare il limite dei file aperti del sistema (ulimit -n)");
}

bool OpenFilesLimitMet(int error) { return error == EMFILE || error == ENFILE; }

}  // namespace maintenance
