// A fresh data directory with the session of company "AB" open, and helpers that put chart
// entries, payment terms, counters and deadlines straight into the archives and read them
// back.
#pragma once

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "deadlines/deadline_access.h"
#include "support/fixtures/counters.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/qt_printers.h"

class QWidget;

namespace deadlines {

class DeadlinesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A chart entry of the session's chart under `id`.
    void AddParty(const QString& id, const QString& description, const QString& type,
                  const QString& paymentTerm = {});
    // A payment term of "cpag"; the id it took.
    QString AddTerm(const QString& description, const QString& kind, int instalments,
                    int intervalMonths = 1, int dayRule = 0, int augustDecemberRule = 0,
                    int skipAugust = 0);
    // Writes a deadline straight into the archive of `side` of the open year.
    void Store(DeadlineSide side, const Deadline& deadline);
    // Every deadline of the side, in id order.
    std::vector<Deadline> Stored(DeadlineSide side);
    // The raw customer record under `id` (reserved fields included).
    core::CustomerDeadlineRecord CustomerRecord(const QString& id);

    std::unique_ptr<DataDirFixture> data;
    std::unique_ptr<MessageRecorder> messages;
    int beeps = 0;
};

// A deadline with its fields; partyDueKey follows party and due date.
Deadline MakeDeadline(const QString& id, const QString& party, const QString& number,
                      double amount, const QString& due, const QString& paid = {},
                      const QString& kind = QStringLiteral("rd"),
                      const QString& documentDate = QStringLiteral("20260105"));

// Sends one key press (Qt::Key_...) with its text to the widget.
void Press(QWidget* widget, int key, const QString& text = {});
// Types the characters into the widget, one key press each.
void Type(QWidget* widget, const QString& text);

}  // namespace deadlines
