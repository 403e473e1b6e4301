#include "vat_codes/vat_situation.h"

#include "core/archive_status.h"
#include "core/session.h"
#include "core/store/open_archives.h"
#include "core/store/read_snapshot.h"
#include "vat_codes/period_lines.h"
#include "vat_codes/vat_code_lookup.h"

namespace vat_codes {

// Status-check positions: the balances record, every row of the code table, and the lines of
// a register.
constexpr int kBalancesReadPosition = 447;
constexpr int kCodeTableReadPosition = 448;
constexpr int kLinesReadPosition = 450;

namespace {

namespace store = core::store;

// The sum of the VAT of the period's lines of a register, in the money type. A line with a VAT
// code counts when the code table holds the code and `counts` takes its row; a line whose code
// the table lacks is left out (`leftOut`); a line without a code (outside VAT: the empty code,
// blanks alone too) counts. A register whose lines could not all be read answers the failed
// read's status (told by the caller, once the snapshot is over), its sum nothing to go by.
template <class Counts>
store::Answer<platform::Currency> SumPeriodVat(store::VatRegister vatRegister,
                                               const VatPeriod& period, VatCodeLookup& codes,
                                               LeftOutCodes& leftOut, Counts counts) {
    const store::OpenArchives open({store::RegisterArchive(vatRegister)});
    if (!open.opened()) return {};
    std::vector<store::RegisterLine> lines;
    {
        const store::ReadSnapshot snapshot({store::RegisterArchive(vatRegister)});
        const int status =
            PeriodLinesInIdOrder(vatRegister, PeriodDates(core::gYear, period), lines);
        if (status != isam::kOk) return {{}, status};
    }
    platform::Currency sum;
    for (const store::RegisterLine& line : lines) {
        if (!MonthInPeriod(line.month, period)) continue;
        if (!core::IsEmptyVatCode(line.vatCode)) {
            const core::VatCodeRecord* code = codes.Find(line.vatCode);
            if (code == nullptr) {
                leftOut.Add(line.vatCode, 1);
                continue;
            }
            if (!counts(*code)) continue;
        }
        sum += platform::Currency::FromDouble(line.vat);
    }
    return {sum};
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
    VatSituation situation;
    {
        const store::OpenArchives open({store::Archive::VatBalances});
        const auto balances = store::FindId<core::VatBalancesRecord>(QStringLiteral("1"));
        if (core::CheckStatus(balances.status, core::kOpRead, core::kArchiveVatBalances,
                              kBalancesReadPosition) != isam::kOk)
            return std::nullopt;
        situation.previousBalance =
            platform::Currency::FromStored(BalanceField(*balances, PreviousBalanceField(period)));
    }
    VatCodeReadPositions positions;
    positions.fill(kCodeTableReadPosition);
    // A table that could not be read would leave every line out: told, no figure.
    const store::Answer<VatCodeRows> table = ReadCheckedVatCodeRows(positions);
    if (table.failed()) return std::nullopt;
    VatCodeLookup codes(table.value);
    // A purchase's VAT counts when its code is deductible; a sale's and a receipt's whatever
    // their code.
    const auto deductible = [](const core::VatCodeRecord& code) {
        return code.nonDeductiblePercent == 0;
    };
    const auto any = [](const core::VatCodeRecord&) { return true; };
    const struct {
        store::VatRegister vatRegister;
        platform::Currency VatSituation::*figure;
        bool deductibleOnly;
    } kRegisters[] = {{store::VatRegister::Purchases, &VatSituation::purchaseVat, true},
                      {store::VatRegister::Sales, &VatSituation::salesVat, false},
                      {store::VatRegister::Receipts, &VatSituation::receiptsVat, false}};
    for (const auto& each : kRegisters) {
        const store::Answer<platform::Currency> sum =
            each.deductibleOnly
                ? SumPeriodVat(each.vatRegister, period, codes, situation.leftOut, deductible)
                : SumPeriodVat(each.vatRegister, period, codes, situation.leftOut, any);
        if (store::ReportIfFailed(sum, store::RegisterNumber(each.vatRegister), kLinesReadPosition))
            return std::nullopt;
        situation.*each.figure = sum.value;
    }
    return situation;
}

}  // namespace vat_codes
