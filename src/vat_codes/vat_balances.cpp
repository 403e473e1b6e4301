#include "vat_codes/vat_balances.h"

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "vat_codes/vat_situation.h"

namespace vatcodes {

bool ChangeVatBalanceField(int field, double amount, const BalanceChangePositions& positions) {
    core::OpenVatBalancesFile();
    core::ReadRecord(core::gVatBalancesFile, 0, core::kReadFind, QStringLiteral("1"),
                     core::gVatBalancesReadBuffer);
    core::CheckIsamStatus(core::kOpRead, core::kArchiveVatBalances, positions.read);
    if (core::gIsamStatus != 0) {
        core::CloseVatBalancesFile();
        return false;
    }
    core::gVatBalancesWriteBuffer = core::gVatBalancesReadBuffer;
    SetBalanceField(core::gVatBalancesWriteBuffer, field, amount);
    core::WriteRecord(core::gVatBalancesFile, QStringLiteral("1"), core::gVatBalancesWriteBuffer,
                      core::kWriteRewrite);
    core::CheckIsamStatus(core::kOpWrite, core::kArchiveVatBalances, positions.write);
    if (positions.flush) core::FlushArchive(core::gVatBalancesFile);
    core::CloseVatBalancesFile();
    return true;
}

}  // namespace vatcodes
