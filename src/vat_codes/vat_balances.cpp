#include "vat_codes/vat_balances.h"

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "vat_codes/vat_situation.h"

namespace vatcodes {

BalanceChange ChangeVatBalanceField(int field, double amount,
                                    const BalanceChangePositions& positions) {
    BalanceChange outcome = BalanceChange::NotRead;
    core::DeferStatusReports reports;  // no message while the batch is open
    core::OpenVatBalancesFile();
    if (core::gIsamStatus == 0) {
        isam::Batch batch(core::gVatBalancesFile);
        core::gIsamStatus = static_cast<std::int16_t>(batch.status());
        if (core::gIsamStatus == 0) {
            core::ReadRecord(core::gVatBalancesFile, 0, core::kReadFind, QStringLiteral("1"),
                             core::gVatBalancesReadBuffer);
        }
        core::CheckIsamStatus(core::kOpRead, core::kArchiveVatBalances, positions.read);
        if (core::gIsamStatus == 0) {
            outcome = BalanceChange::NotWritten;
            core::gVatBalancesWriteBuffer = core::gVatBalancesReadBuffer;
            SetBalanceField(core::gVatBalancesWriteBuffer, field, amount);
            core::WriteRecord(core::gVatBalancesFile, QStringLiteral("1"),
                              core::gVatBalancesWriteBuffer, core::kWriteRewrite);
            if (core::gIsamStatus == 0 && positions.flush)
                core::FlushArchive(core::gVatBalancesFile);
            if (core::gIsamStatus == 0)
                core::gIsamStatus = static_cast<std::int16_t>(batch.Commit());
            core::CheckIsamStatus(core::kOpWrite, core::kArchiveVatBalances, positions.write);
            if (core::gIsamStatus == 0) outcome = BalanceChange::Written;
        }
    }
    core::CloseVatBalancesFile();
    return outcome;
}

}  // namespace vatcodes
