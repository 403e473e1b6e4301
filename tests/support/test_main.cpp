// The main of every test program: one QApplication (offscreen under ctest) for the window
// tests, then GoogleTest. SANE reads its configuration from an empty folder, so that no test
// probes the machine's scanners (a test that needs one sets up SANE's test device).
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QTemporaryDir noScanners;
    qputenv("SANE_CONFIG_DIR", noScanners.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
