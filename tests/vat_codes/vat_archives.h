// A freshly installed data directory with the session of company "AB", year 2026, open (the
// VAT code table "civa" open for the session, as the main window keeps it); today is
// 15/03/2026. Every row of the code table is emptied first. Helpers set codes, add rows to the
// registers "ia", "iv" and "ic" and parties to the chart "pc", read counters of "pr", and read
// or set the balances record "1" of "si". The VAT register and settlement tests build on it too.
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "core/records/company_year_records.h"
#include "core/records/vat_code_record.h"
#include "core/records/vat_row_records.h"
#include "core/store/archive_list.h"
#include "support/fixtures/counters.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/register_rows.h"

namespace vat_codes {

// A code of the table and a register line's code that are one code: blanks around either, the
// letters in another case.
struct SameCode {
    const char* table;
    const char* line;
};
inline constexpr SameCode kSameCodes[] = {
    {"22", " 22"}, {"22", "22 "}, {" 22", "22"}, {"A1", "a1"}, {"a1", " A1 "}, {"B ", " b"},
};

class VatArchives : public ::testing::Test {
protected:
    void SetUp() override;

    // Writes row `row` of the code table.
    void SetCode(int row, const QString& code, double rate, int nonDeductiblePercent = 0,
                 const QString& description = {});
    core::VatCodeRecord StoredCode(int row);

    void AddPurchase(const QString& month, const QString& vatCode, double vat);
    void AddSale(const QString& month, double vat);
    // A receipts row of the date "yyyymmdd"; outside > 0 makes it an amount outside VAT.
    void AddReceipt(const QString& dateKey, const QString& rateText, double taxable, double vat,
                    double outside = 0);
    // Whole register rows, under ids that sort in the order they were added.
    void AddRow(const core::SalesVatRowRecord& row);
    void AddRow(const core::PurchaseVatRowRecord& row);
    void AddRow(const core::ReceiptsVatRowRecord& row);
    // Empties "iv", "ia" and "ic".
    void ClearRegisters();
    // A customer or supplier of the session's chart.
    void AddParty(const QString& id, const QString& name);
    // A counter of "pr" as stored (read on a handle of its own).
    core::CounterRecord StoredCounter(const QString& key);

    void StoreBalances(const core::VatBalancesRecord& balances);
    core::VatBalancesRecord StoredBalances();
    bool BalancesRecordExists();
    void RemoveBalancesRecord();
    // Field n = n * 10.25 for fields 1 to 12, 13 = 99.5.
    static core::VatBalancesRecord DistinctBalances();

private:
    // Sets the clock before the data directory is made: its year is the clock's.
    struct MarchClock {
        MarchClock();
        ~MarchClock();
    } clock_;
    DataDirFixture data_;

protected:
    // After the data directory: the installer answers its own messages.
    MessageRecorder messages;

private:
    RegisterRows rows_;
};

}  // namespace vat_codes
