#include "vat_codes/vat_situation.h"

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "vat_codes/register_scan.h"

namespace vatcodes {

namespace {

// A purchase row's VAT is deductible unless its code is in the table with a
// non-deductible percentage. A code that is not in the table counts as deductible.
// The lookup's status is the caller's business only: gIsamStatus keeps the scan's.
bool IsDeductibleCode(const QString& vatCode) {
    const std::int16_t scanStatus = core::gIsamStatus;
    const int status =
        core::ReadRecord(core::gVatCodeFile, 1, core::kReadFind, vatCode, core::gVatCodeReadBuffer);
    core::gIsamStatus = scanStatus;
    return status != 0 || core::gVatCodeReadBuffer.nonDeductiblePercent == 0;
}

}  // namespace

int PreviousBalanceField(const VatPeriod& period) {
    const int previous = CarriedBalanceField(period) - 1;
    return previous == 0 ? 13 : previous;
}

double BalanceField(const core::VatBalancesRecord& balances, int field) {
    return field == 13 ? balances.previousYearBalance : balances.carriedBalances.at(field);
}

void SetBalanceField(core::VatBalancesRecord& balances, int field, double amount) {
    if (field == 13) {
        balances.previousYearBalance = amount;
    } else {
        balances.carriedBalances.at(field) = amount;
    }
}

std::optional<VatSituation> ComputeVatSituation(const VatPeriod& period) {
    core::OpenVatBalancesFile();
    core::ReadRecord(core::gVatBalancesFile, 0, core::kReadFind, QStringLiteral("1"),
                     core::gVatBalancesReadBuffer);
    core::CheckIsamStatus(core::kOpRead, core::kArchiveVatBalances, 447);
    const bool balancesRead = core::gIsamStatus == 0;
    core::CloseVatBalancesFile();
    if (!balancesRead) return std::nullopt;

    VatSituation situation;
    situation.previousBalance =
        BalanceField(core::gVatBalancesReadBuffer, PreviousBalanceField(period));

    core::OpenPurchaseVatFile();
    ScanArchive(core::gPurchaseVatFile, core::gPurchaseVatRowReadBuffer,
                [&](const core::PurchaseVatRowRecord& row) {
                    if (!MonthInPeriod(row.registrationMonth, period)) return;
                    const double vat =
                        row.vatAmount;  // the code lookup must not disturb the row read
                    if (IsDeductibleCode(row.vatCode)) situation.purchaseVat += vat;
                });
    core::ClosePurchaseVatFile();

    core::OpenSalesVatFile();
    ScanArchive(core::gSalesVatFile, core::gSalesVatRowReadBuffer,
                [&](const core::SalesVatRowRecord& row) {
                    if (MonthInPeriod(row.registrationMonth, period))
                        situation.salesVat += row.vatAmount;
                });
    core::CloseSalesVatFile();

    core::OpenReceiptsVatFile();
    ScanArchive(core::gReceiptsVatFile, core::gReceiptsVatRowReadBuffer,
                [&](const core::ReceiptsVatRowRecord& row) {
                    if (MonthInPeriod(row.month, period)) situation.receiptsVat += row.vatAmount;
                });
    core::CloseReceiptsVatFile();
    return situation;
}

}  // namespace vatcodes
