#include "core/store/account_sum.h"

#include "core/store/open_archives.h"
#include "core/store/vat_registers.h"

namespace core::store {

platform::Currency SumAccount(const QString& accountId) {
    platform::Currency total;
    for (VatRegister vatRegister : {VatRegister::Purchases, VatRegister::Sales, VatRegister::Receipts}) {
        const OpenArchives open({RegisterArchive(vatRegister)});
        if (!open.opened()) continue;
        ForEachLine(vatRegister, LineOrder::Account, KeyRange{accountId, accountId},
                    [&](const RegisterLine& line) {
                        if (line.accountId != accountId) return false;
                        total += platform::Currency::FromDouble(line.taxable) +
                                 platform::Currency::FromDouble(line.outsideVat);
                        return true;
                    });
    }
    return total;
}

}  // namespace core::store
