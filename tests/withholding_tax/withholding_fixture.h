// A freshly installed data directory with company "AB", named "ROSSI SRL", open for 2011
// (today 20/06/2011), its withholding archive "ra" made and "mra" at 0, and the chart's
// supplier 00042 "ROSSI & C." and customer 00043 "Bianchi spa". Helpers put entries and
// counters straight into the archives and read them back; beeps are counted, messages
// recorded and answered, and a print with the preview hands its pages to `documents`.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "core/records/withholding_budget_records.h"
#include "support/fixtures/chart_entries.h"
#include "support/fixtures/counters.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/qt_printers.h"

namespace withholding_tax {

class WithholdingTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes an entry of "ra" under `id` as the registration would, from its date key.
    void AddEntry(const QString& id, const QString& dateKey, const QString& supplierId,
                  double taxable, double withheld, double notSubject = 0, double rate = 20,
                  const QString& reason = {});
    core::WithholdingTaxRecord Entry(const QString& id);
    QStringList EntryIds();
    // Every entry of "ra" and the counter "mra", as text: equal snapshots mean nothing was
    // written.
    std::map<QString, QString> Snapshot();

    // The documents of the previews shown, each as its pages' line texts.
    std::vector<std::vector<QStringList>> documents;

private:
    struct JuneClock {
        JuneClock();
        ~JuneClock();
    } clock_;

protected:
    std::unique_ptr<DataDirFixture> data;
    std::unique_ptr<MessageRecorder> messages;
    int beeps = 0;
};

// Sends a key press and release to the widget.
void Press(QWidget* widget, int key, const QString& text = {});
// Gives the focus to `to` from `from` as Tab would, in a shown and active window.
void TabFrom(QWidget* from, QWidget* to);

}  // namespace withholding_tax
