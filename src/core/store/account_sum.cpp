/*
 * Walks the purchases, sales and receipts registers in turn and adds the taxable and outside-VAT
 * amounts of one account's lines into a single total, opening each register only for its own pass
 * of the loop.
 */
#include "core/store/account_sum.h"

#include <utility>

#include "core/archive_status.h"
#include "core/store/open_archives.h"
#include "core/store/vat_registers.h"

namespace core::store {

platform::Currency SumAccount(const QString& accountId, const AccountSumPositions& positions) {
    platform::Currency total;
    const std::pair<VatRegister, int> registers[] = {{VatRegister::Purchases, positions.purchases},
                                                     {VatRegister::Sales, positions.sales},
                                                     {VatRegister::Receipts, positions.receipts}};
    for (const auto& [vatRegister, position] : registers) {
        const OpenArchives open({RegisterArchive(vatRegister)});
        if (!open.opened()) continue;
        const int status =
            ForEachLine(vatRegister, LineOrder::Account, KeyRange{accountId, accountId},
                        [&](const RegisterLine& line) {
                            // The exact comparison keeps a line of any other account out of the
                            // total, whatever the key range lets through.
                            if (line.accountId != accountId) return false;
                            // Each amount becomes Currency before it is added, so 100.10 and 5.00
                            // add up as money and not as doubles.
                            total += platform::Currency::FromDouble(line.taxable) +
                                     platform::Currency::FromDouble(line.outsideVat);
                            return true;
                        });
        CheckStatus(status, kOpRead, RegisterNumber(vatRegister), position);
    }
    return total;
}

}  // namespace core::store
