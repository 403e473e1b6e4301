#include "vat_codes/vat_situation.h"

#include "core/archive_status.h"
#include "core/session.h"
#include "core/store/name_cache.h"
#include "core/store/open_archives.h"
#include "core/store/read_snapshot.h"
#include "vat_codes/period_lines.h"

namespace vat_codes {

// Status-check positions.
constexpr int kBalancesReadPosition = 447;

namespace {

namespace store = core::store;

// A purchase row's VAT is deductible unless its code is in the table with a
// non-deductible percentage. A code that is not in the table counts as deductible.
bool IsDeductibleCode(const QString& vatCode, store::NameCache& codes) {
    const auto& code = codes.VatCode(vatCode);
    return !code || code->nonDeductiblePercent == 0;
}

// The sum of `amount` over the period's lines of a register, in the money type.
template <class Amount>
platform::Currency SumPeriod(store::VatRegister vatRegister, const VatPeriod& period, Amount amount) {
    const store::OpenArchives open({store::RegisterArchive(vatRegister)});
    if (!open.opened()) return {};
    const store::ReadSnapshot snapshot({store::RegisterArchive(vatRegister), store::Archive::VatCodes});
    std::vector<store::RegisterLine> lines;
    PeriodLinesInIdOrder(vatRegister, PeriodDates(core::gYear, period), lines);
    platform::Currency sum;
    for (const store::RegisterLine& line : lines) {
        if (MonthInPeriod(line.month, period)) sum += platform::Currency::FromDouble(amount(line));
    }
    return sum;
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
    store::NameCache codes;
    situation.purchaseVat = SumPeriod(store::VatRegister::Purchases, period, [&](const store::RegisterLine& line) {
        return IsDeductibleCode(line.vatCode, codes) ? line.vat : 0.0;
    });
    const auto vat = [](const store::RegisterLine& line) { return line.vat; };
    situation.salesVat = SumPeriod(store::VatRegister::Sales, period, vat);
    situation.receiptsVat = SumPeriod(store::VatRegister::Receipts, period, vat);
    return situation;
}

}  // namespace vat_codes
