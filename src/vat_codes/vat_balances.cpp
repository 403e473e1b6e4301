#include "vat_codes/vat_balances.h"

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/save_scope.h"
#include "vat_codes/vat_situation.h"

namespace vatcodes {

BalanceChange ChangeVatBalanceField(int field, double amount,
                                    const BalanceChangePositions& positions) {
    BalanceChange outcome = BalanceChange::NotRead;
    core::OpenVatBalancesFile();
    if (core::gIsamStatus == 0) {
        core::SaveScope save({}, {core::gVatBalancesFile}, core::kArchiveVatBalances,
                             positions.read);
        if (save.started()) {
            core::ReadRecord(core::gVatBalancesFile, 0, core::kReadFind, QStringLiteral("1"),
                             core::gVatBalancesReadBuffer);
            core::CheckIsamStatus(core::kOpRead, core::kArchiveVatBalances, positions.read);
        }
        if (save.started() && !save.failed()) {
            outcome = BalanceChange::NotWritten;
            core::gVatBalancesWriteBuffer = core::gVatBalancesReadBuffer;
            SetBalanceField(core::gVatBalancesWriteBuffer, field, amount);
            core::WriteRecord(core::gVatBalancesFile, QStringLiteral("1"),
                              core::gVatBalancesWriteBuffer, core::kWriteRewrite);
            if (core::gIsamStatus == 0 && positions.flush) {
                core::FlushArchive(core::gVatBalancesFile);
            }
            core::CheckIsamStatus(core::kOpWrite, core::kArchiveVatBalances, positions.write);
            if (save.Commit(core::kArchiveVatBalances, positions.write) == isam::kOk) {
                outcome = BalanceChange::Written;
            }
        }
    }  // the batch has ended: a failure is reported now
    core::CloseVatBalancesFile();
    return outcome;
}

}  // namespace vatcodes
