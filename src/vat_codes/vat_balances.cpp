#include "vat_codes/vat_balances.h"

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "vat_codes/vat_situation.h"

namespace vatcodes {

bool ChangeVatBalanceField(int field, double amount, const BalanceChangePositions& positions) {
    OpenVatBalancesFile();
    ReadRecord(gVatBalancesFile, 0, kReadFind, QStringLiteral("1"), gVatBalancesReadBuffer);
    CheckIsamStatus(kOpRead, kArchiveVatBalances, positions.read);
    if (gIsamStatus != 0) {
        CloseVatBalancesFile();
        return false;
    }
    gVatBalancesWriteBuffer = gVatBalancesReadBuffer;
    SetBalanceField(gVatBalancesWriteBuffer, field, amount);
    WriteRecord(gVatBalancesFile, QStringLiteral("1"), gVatBalancesWriteBuffer, kWriteRewrite);
    CheckIsamStatus(kOpWrite, kArchiveVatBalances, positions.write);
    if (positions.flush) FlushArchive(gVatBalancesFile);
    CloseVatBalancesFile();
    return true;
}

}  // namespace vatcodes
