#include "core/account_movements.h"

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"

namespace core {

QString gSharedKey;
double gAccountTotal = 0;

namespace {

// Adds the lines of one register found by its account field, in the field's order from the
// account's first line; `amounts` gives a line's taxable amount plus its amount outside VAT,
// `account` its account id.
template <class R, class Amounts, class Account>
void AddRegisterLines(std::int32_t handle, int accountField, R& line, Amounts amounts,
                      Account account) {
    if (ReadRecord(handle, accountField, kReadFind, gSharedKey, line) == isam::kOk)
        gAccountTotal += amounts(line);
    while (ReadRecord(handle, accountField, kReadNext, gSharedKey, line) == isam::kOk &&
           account(line) == gSharedKey)
        gAccountTotal += amounts(line);
}

}  // namespace

void SumAccountMovements() {
    gAccountTotal = 0;

    OpenPurchaseVatFile();
    AddRegisterLines(
        gPurchaseVatFile, 12, gPurchaseVatRowReadBuffer,
        [](const PurchaseVatRowRecord& r) { return r.taxableAmount + r.nonVatAmount; },
        [](const PurchaseVatRowRecord& r) { return r.accountId; });
    ClosePurchaseVatFile();

    OpenSalesVatFile();
    AddRegisterLines(
        gSalesVatFile, 11, gSalesVatRowReadBuffer,
        [](const SalesVatRowRecord& r) { return r.taxableAmount + r.nonVatAmount; },
        [](const SalesVatRowRecord& r) { return r.accountId; });
    CloseSalesVatFile();

    OpenReceiptsVatFile();
    AddRegisterLines(
        gReceiptsVatFile, 9, gReceiptsVatRowReadBuffer,
        [](const ReceiptsVatRowRecord& r) { return r.taxableAmount + r.outsideVatAmount; },
        [](const ReceiptsVatRowRecord& r) { return r.accountId; });
    CloseReceiptsVatFile();
}

}  // namespace core
