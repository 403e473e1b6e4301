// vemla-install-archives <data-dir>: creates the common archives missing in the data
// directory (the program's folder in a single-user installation) and the archives of the
// current year for the two installed companies. Messages go to the standard error. The work
// is data only: the program opens no window and links none.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "core/reporter.h"
#include "core/runtime.h"
#include "tools/common_archives.h"
#include "tools/stream_reporter.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Vemla");
    if (argc != 2) {
        std::fprintf(stderr, "uso: vemla-install-archives <cartella-dati>\n");
        return 2;
    }
    QString dataDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!dataDir.endsWith('/')) dataDir += '/';
    if (!QDir().mkpath(dataDir)) {
        std::fprintf(stderr, "Cartella non utilizzabile: %s\n", argv[1]);
        return 1;
    }
    core::runtime::SetProgramDir(QCoreApplication::applicationDirPath());
    tools::StreamReporter reporter(stderr);
    core::SetReporter(&reporter);
    const QString year = QString::number(core::runtime::Now().date().year());
    return tools::InstallCommonArchives(dataDir, year) ? 0 : 1;
}
