// Books for the tests that run the reports and lists a user runs: company "AB" open, the beeps
// silent, the revenue master "Vendite" (00050) with its account "Ricavi vendite" (00052), the
// customer "ROSSI SRL" (00101, with a VAT number), and what the reports print kept.
//
//   class MyTest : public SalesBooksTest {};
//   AddCustomerDeadline("00000001", 1234.56, Key("0110"), Key("0320"));
//   deadlines::PrintDeadlineList(...);
//   EXPECT_TRUE(PrintedLines().contains(...));
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/print_capture.h"
#include "support/fixtures/register_rows.h"

class SalesBooksTest : public ::testing::Test {
public:  // (the tables of cases run on it)
    void SetUp() override;
    void TearDown() override;

    // A date key of the open year: Key("0320").
    QString Key(const char* monthDay) const { return data.year() + QString::fromLatin1(monthDay); }

    // An open deadline of ROSSI SRL, of kind "rd", its document numbered by the id's last three
    // characters.
    void AddCustomerDeadline(const QString& id, double amount, const QString& documentDateKey,
                             const QString& dueKey);

    // The lines of every document printed or previewed so far.
    QStringList PrintedLines() const;

    DataDirFixture data;
    MessageRecorder messages;
    PrintCapture print{messages};
    RegisterRows rows;
};
