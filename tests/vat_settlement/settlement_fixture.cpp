/*
 * Plants the archive data that the settlement tests start from and builds the two kinds of
 * periodic inputs. SetUp writes the VAT codes and the minimum debit on top of what the base class
 * prepares. A test then adds register lines through Purchase, Sale and Receipt, takes its inputs
 * from Monthly or Quarterly and hands them to the settlement run. Every line is dated the 10th of
 * its month in 2026.
 */
#include "settlement_fixture.h"

#include "core/records/parameters_record.h"
#include "core/records/vat_row_records.h"
#include "support/fixtures/session_records.h"

namespace vat_settlement {

QString SummaryLine(const QString& label, const QString& amount) {
    // A longer amount is not cut: rightJustified pads only, so the line grows past 34 characters.
    return label + amount.rightJustified(15);
}

void SettlementTest::SetUp() {
    VatArchives::SetUp();
    SetCode(1, "22", 22, 0, "Iva 22%");
    SetCode(2, "10", 10, 0, "Iva 10%");
    SetCode(3, "E1", 0, 0, "Esente art.10");
    SetCode(4, "A4", 4, 0, "Iva 4%");
    // Same rate as code 22 but 100 in the fourth argument, which lets a test tell the two kinds of
    // purchase apart.
    SetCode(5, "I2", 22, 100, "Indetraibile");
    SetCode(6, "25", 25, 0, "Iva 25%");
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.minimumVatDebit = 25.82; });
}

void SettlementTest::Purchase(const QString& month, const QString& code, double taxable,
                              double vat) {
    core::PurchaseVatRowRecord row;
    // The month is pasted as text into the date and the key, so it needs both digits: "03" gives
    // 10/03/2026 and 20260310.
    row.registrationMonth = month;
    row.registrationDate = "10/" + month + "/2026";
    row.registerKey = "2026" + month + "10";
    row.vatCode = code;
    row.taxableAmount = taxable;
    row.vatAmount = vat;
    AddRow(row);
}

void SettlementTest::Sale(const QString& month, const QString& code, double taxable, double vat) {
    core::SalesVatRowRecord row;
    row.registrationMonth = month;
    row.registrationDate = "10/" + month + "/2026";
    row.registerKey = "2026" + month + "10";
    row.vatCode = code;
    row.taxableAmount = taxable;
    row.vatAmount = vat;
    AddRow(row);
}

void SettlementTest::Receipt(const QString& month, const QString& code, double taxable,
                             double vat) {
    core::ReceiptsVatRowRecord row;
    row.month = month;
    row.dateKey = "2026" + month + "10";
    row.vatCode = code;
    row.taxableAmount = taxable;
    row.vatAmount = vat;
    AddRow(row);
}

SettlementInputs SettlementTest::Monthly(int month) {
    SettlementInputs inputs;
    inputs.period.month = month;
    // Integer division maps months to quarters: 3 gives 2 / 3 + 1 = 1, and 12 gives 11 / 3 + 1 =
    // 4.
    inputs.period.quarter = (month - 1) / 3 + 1;
    return inputs;
}

SettlementInputs SettlementTest::Quarterly(int quarter) {
    SettlementInputs inputs;
    inputs.period.quarterly = true;
    inputs.period.quarter = quarter;
    // The last month of the quarter, for instance 3 for quarter 1.
    inputs.period.month = 3 * quarter;
    return inputs;
}

}  // namespace vat_settlement
