// A fresh data directory with the session of company "AB" open, and small helpers that put
// chart entries, counters, register rows and deadlines straight into the archives.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "core/records/company_year_records.h"
#include "support/fixtures/counters.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"

class QLineEdit;
class QWidget;

class AccountsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes an entry under `id` (mode 1) straight into the chart.
    void AddEntry(const QString& id, const QString& description, const QString& type,
                  const QString& masterNumber = {}, const QString& nature = {});
    // The entry under `id`; EXPECT fails when there is none.
    core::ChartEntryRecord Entry(const QString& id);
    bool HasEntry(const QString& id);
    // The id of the entry with this description ("" when none).
    QString IdOf(const QString& description);
    void SetAutoComplete(bool on);

    std::unique_ptr<DataDirFixture> data;
    std::unique_ptr<MessageRecorder> messages;
    int beeps = 0;
};

// Sends the key presses of `text` to the field, one character at a time, as typing would.
void Type(QLineEdit* field, const QString& text);
// Sends one key press (Qt::Key_...) with the given text.
void Press(QWidget* widget, int key, const QString& text = {},
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
