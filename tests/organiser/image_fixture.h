// The document image windows' fixture: year 2009 and company AB, a temporary image folder
// in imageFolder with imageFormat 1 (JPEG), every message answered and recorded, beeps
// silenced, a SANE configuration without any scanner unless a test configures the test
// device, and the printers replaced by a recorder of the printed documents.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "platform/print_document.h"
#include "support/fixtures/message_recorder.h"
#include "support/sane_test_device.h"

class ImageWindowsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The path of a file of the image folder.
    QString File(const QString& name) const;
    // A page of the given size in one colour, distinct by its size.
    static QImage Page(int width, int height, QColor colour = Qt::darkCyan);
    // Writes a page file into the image folder (format by the name's extension).
    void PutPage(const QString& name, int width, int height);
    // The size of the image in a file of the folder; invalid when it cannot be read.
    QSize SizeOf(const QString& name) const;

    QTemporaryDir folder;
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<SaneTestDevice> sane;
    std::vector<platform::PrintDocument> printed;
};
