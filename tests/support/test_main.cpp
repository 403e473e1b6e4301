// The main of every test program that links Qt Widgets: one QApplication for the window tests,
// the program's seams (support/test_seams.h), then GoogleTest.
// The application runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another, so
// that a test program started by hand, with or without a display, runs as under ctest. SANE
// reads its configuration from an empty folder, so that no test probes the machine's scanners
// (a test that needs one sets up SANE's test device), and CUPS is looked for on a socket there
// that no server answers, so that no test sees or prints on the machine's printers (a test
// that needs some starts a CUPS server of its own). The home folder is a temporary one, so that
// a window that proposes the user's home (the backup's folder) writes nothing into the real
// one. Temporary folders are kept in memory (support/memory_temp_folder.h).
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/memory_temp_folder.h"
#include "support/test_seams.h"

int main(int argc, char** argv) {
    KeepTemporaryFoldersInMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir noDevices;
    qputenv("SANE_CONFIG_DIR", noDevices.path().toLocal8Bit());
    qputenv("CUPS_SERVER", (noDevices.path() + "/cups.sock").toLocal8Bit());
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    StartTestSeams();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
