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
    const std::int16_t scanStatus = gIsamStatus;
    const int status = ReadRecord(gVatCodeFile, 1, kReadFind, vatCode, gVatCodeReadBuffer);
    gIsamStatus = scanStatus;
    return status != 0 || gVatCodeReadBuffer.nonDeductiblePercent == 0;
}

}  // namespace

int PreviousBalanceField(const VatPeriod& period) {
    const int previous = CarriedBalanceField(period) - 1;
    return previous == 0 ? 13 : previous;
}

double BalanceField(const VatBalancesRecord& balances, int field) {
    return field == 13 ? balances.previousYearBalance : balances.carriedBalances.at(field);
}

void SetBalanceField(VatBalancesRecord& balances, int field, double amount) {
    if (field == 13) {
        balances.previousYearBalance = amount;
    } else {
        balances.carriedBalances.at(field) = amount;
    }
}

std::optional<VatSituation> ComputeVatSituation(const VatPeriod& period) {
    OpenVatBalancesFile();
    ReadRecord(gVatBalancesFile, 0, kReadFind, QStringLiteral("1"), gVatBalancesReadBuffer);
    CheckIsamStatus(kOpRead, kArchiveVatBalances, 447);
    const bool balancesRead = gIsamStatus == 0;
    CloseVatBalancesFile();
    if (!balancesRead) return std::nullopt;

    VatSituation situation;
    situation.previousBalance = BalanceField(gVatBalancesReadBuffer, PreviousBalanceField(period));

    OpenPurchaseVatFile();
    ScanArchive(gPurchaseVatFile, gPurchaseVatRowReadBuffer, [&](const PurchaseVatRowRecord& row) {
        if (!MonthInPeriod(row.registrationMonth, period)) return;
        const double vat = row.vatAmount;  // the code lookup must not disturb the row read
        if (IsDeductibleCode(row.vatCode)) situation.purchaseVat += vat;
    });
    ClosePurchaseVatFile();

    OpenSalesVatFile();
    ScanArchive(gSalesVatFile, gSalesVatRowReadBuffer, [&](const SalesVatRowRecord& row) {
        if (MonthInPeriod(row.registrationMonth, period)) situation.salesVat += row.vatAmount;
    });
    CloseSalesVatFile();

    OpenReceiptsVatFile();
    ScanArchive(gReceiptsVatFile, gReceiptsVatRowReadBuffer, [&](const ReceiptsVatRowRecord& row) {
        if (MonthInPeriod(row.month, period)) situation.receiptsVat += row.vatAmount;
    });
    CloseReceiptsVatFile();
    return situation;
}

}  // namespace vatcodes
