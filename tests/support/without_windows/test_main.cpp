// The main of the test programs that run without Qt Widgets (the data library's): a
// QCoreApplication, then GoogleTest. Temporary folders are kept in memory
// (support/memory_temp_folder.h).
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "support/memory_temp_folder.h"

int main(int argc, char** argv) {
    KeepTemporaryFoldersInMemory();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
