// vemla-install-archives <data-dir>: creates the common archives missing in the data
// directory (the program's folder in a single-user installation) and the archives of the
// current year for the two installed companies. Messages go to the standard error.
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <cstdio>

#include "core/runtime.h"
#include "core/windows/message_reporter.h"
#include "core/windows/message_window.h"
#include "core/windows/window_runtime.h"
#include "tools/common_archives.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vemla");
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
    core::InstallMessageWindowReporter();
    core::runtime::SetBeepHandler([] {});
    core::runtime::SetModalHandler([](QDialog& dialog) {
        if (auto* message = qobject_cast<core::MESSAGG*>(&dialog)) {
            std::fprintf(stderr, "%s\n",
                         qPrintable(QString(core::gMessageText).replace('\r', ' ')));
            message->command1->click();
        }
    });
    const QString year = QString::number(core::runtime::Now().date().year());
    return tools::InstallCommonArchives(dataDir, year) ? 0 : 1;
}
