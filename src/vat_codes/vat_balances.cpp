/*
 * Changes one field of the single VAT balances record by reading it, setting the field and
 * rewriting the whole record inside one batch. Each step that fails returns early, before the
 * commit, and the commit's own status decides the final answer.
 */
#include "vat_codes/vat_balances.h"

#include "core/save_scope.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/store/whole_archives.h"
#include "core/value_domains.h"
#include "vat_codes/vat_situation.h"

namespace vat_codes {

namespace {
namespace store = core::store;
const QString kBalancesId = QStringLiteral("1");
}  // namespace

BalanceChange ChangeVatBalanceField(int field, double amount,
                                    const BalanceChangePositions& positions) {
    // The amount is checked before the archive is opened, so a refused one costs no lock and no
    // read.
    if (!core::AmountsAccepted({amount}, core::Domain::Total)) return BalanceChange::NotWritten;
    const store::OpenArchives open({store::Archive::VatBalances});
    if (!open.opened()) return BalanceChange::NotRead;
    // Declared after the scope of "si", so that it ends first: a failure is reported once the
    // batch has ended, and "si" is closed after that.
    core::SaveScope save({}, open.Archives(), store::Archive::VatBalances, positions.read);
    if (!save.started()) return BalanceChange::NotRead;
    const auto read = store::FindId<core::VatBalancesRecord>(kBalancesId);
    if (core::CheckStatus(read.status, core::kOpRead, core::kArchiveVatBalances, positions.read) != isam::kOk)
        return BalanceChange::NotRead;
    // The change is made on a copy of the record just read inside the batch, which carries the
    // other fields into the rewrite.
    core::VatBalancesRecord balances = *read;
    SetBalanceField(balances, field, amount);
    int status = store::Rewrite(kBalancesId, balances);
    // The flush replaces the rewrite's status, so a failed flush is reported at the write position
    // and stops the commit just as a failed rewrite does.
    if (status == isam::kOk && positions.flush) status = store::Flush(store::Archive::VatBalances);
    if (core::CheckStatus(status, core::kOpWrite, core::kArchiveVatBalances, positions.write) != isam::kOk)
        return BalanceChange::NotWritten;
    return save.Commit(core::kArchiveVatBalances, positions.write) == isam::kOk
               ? BalanceChange::Written
               : BalanceChange::NotWritten;
}

}  // namespace vat_codes
