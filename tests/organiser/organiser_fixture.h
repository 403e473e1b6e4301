// A data directory from the installer with the session of "AB" open, the clock on
// 01/01/2024, the user "amministratore" and every message answered and recorded.
#pragma once

#include <QString>
#include <gtest/gtest.h>
#include <memory>

#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/qt_printers.h"

namespace organiser::test {

class OrganiserTest : public ::testing::Test {
protected:
    OrganiserTest();
    ~OrganiserTest() override;

    // The stored rich text of a record of "gg" or "nn"; "<none>" when it has none.
    QString AgendaRecord(const QString& id, QString* plain = nullptr);
    QString NotePage(const QString& id);
    void PutNotePage(const QString& id, const QString& text);
    void PutAgendaNote(const QString& id, const QString& plain);

    std::unique_ptr<DataDirFixture> data;
    MessageRecorder messages;
};

}  // namespace organiser::test
