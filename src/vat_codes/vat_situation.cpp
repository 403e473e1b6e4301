#include "vat_codes/vat_situation.h"

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"

namespace vatcodes {

// Status-check positions.
constexpr int kBalancesReadPosition = 447;

namespace {

// A purchase row's VAT is deductible unless its code is in the table with a
// non-deductible percentage. A code that is not in the table counts as deductible.
bool IsDeductibleCode(const QString& vatCode) {
    const int status =
        core::ReadRecord(core::gVatCodeFile, 1, core::kReadFind, vatCode, core::gVatCodeReadBuffer);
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
    core::CheckIsamStatus(core::kOpRead, core::kArchiveVatBalances, kBalancesReadPosition);
    const bool balancesRead = core::gIsamStatus == 0;
    core::CloseVatBalancesFile();
    if (!balancesRead) return std::nullopt;

    VatSituation situation;
    situation.previousBalance =
        BalanceField(core::gVatBalancesReadBuffer, PreviousBalanceField(period));

    core::OpenPurchaseVatFile();
    const core::PurchaseVatRowRecord& purchase = core::gPurchaseVatRowReadBuffer;
    core::ForEachRecord(core::gPurchaseVatFile, 0, core::gPurchaseVatRowReadBuffer, [&] {
        if (MonthInPeriod(purchase.registrationMonth, period) && IsDeductibleCode(purchase.vatCode))
            situation.purchaseVat += purchase.vatAmount;
    });
    core::ClosePurchaseVatFile();

    core::OpenSalesVatFile();
    const core::SalesVatRowRecord& sale = core::gSalesVatRowReadBuffer;
    core::ForEachRecord(core::gSalesVatFile, 0, core::gSalesVatRowReadBuffer, [&] {
        if (MonthInPeriod(sale.registrationMonth, period)) situation.salesVat += sale.vatAmount;
    });
    core::CloseSalesVatFile();

    core::OpenReceiptsVatFile();
    const core::ReceiptsVatRowRecord& receipts = core::gReceiptsVatRowReadBuffer;
    core::ForEachRecord(core::gReceiptsVatFile, 0, core::gReceiptsVatRowReadBuffer, [&] {
        if (MonthInPeriod(receipts.month, period)) situation.receiptsVat += receipts.vatAmount;
    });
    core::CloseReceiptsVatFile();
    return situation;
}

}  // namespace vatcodes
