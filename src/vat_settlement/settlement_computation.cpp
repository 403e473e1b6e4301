#include "vat_settlement/settlement_computation.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/archive_status.h"
#include "core/records/text_assign.h"
#include "core/records/vat_code_record.h"
#include "core/records/vat_row_records.h"
#include "core/session.h"
#include "core/store/open_archives.h"
#include "core/store/register_read.h"
#include "core/store/session_records.h"
#include "isam/isam.h"
#include "vat_codes/vat_situation.h"
#include "vat_settlement/code_sums.h"
#include "vat_settlement/settlement_read.h"

namespace vat_settlement {

namespace store = core::store;
using platform::Currency;
using vat_codes::VatCodeClass;
using vat_codes::VatCodeTotals;
using vat_codes::VatCodeTotalsRow;

namespace {

// The status-check positions of one mode.
struct Positions {
    vat_codes::VatCodeReadPositions codeTable;
    int balances;
    int purchases, sales, receipts, ventilation;  // line reads
};

Positions PeriodicPositions() {
    Positions positions{};
    // "0" to "07" at 971 to 978, "08" 978, "09" and "10" 979, then "11" 980 to "24" 993.
    for (int row = 0; row < core::kVatCodeRows; ++row) {
        positions.codeTable[row] = row <= 7    ? 971 + row
                                   : row <= 8  ? 978
                                   : row <= 10 ? 979
                                               : 969 + row;
    }
    positions.balances = 994;
    positions.purchases = 1028;
    positions.sales = 1029;
    positions.receipts = 1030;
    positions.ventilation = 1031;
    return positions;
}

Positions AnnualPositions() {
    Positions positions{};
    for (int row = 0; row < core::kVatCodeRows; ++row) positions.codeTable[row] = 1001 + row;
    positions.balances = 1027;
    positions.purchases = 1032;
    positions.sales = 1033;
    positions.receipts = 1034;
    positions.ventilation = 1035;
    return positions;
}

platform::Currency Amount(double value) { return Currency::FromDoubleAsShown(value); }
platform::Currency Abs(platform::Currency value) {
    return value < platform::Currency() ? -value : value;
}

// The months a settlement reads on the registers' date index: the period's (the whole
// registers for the annual settlement), and for the ventilation of receipts January to the
// period's last month.
store::KeyRange PeriodRange(const SettlementInputs& inputs, bool annual) {
    if (annual) return {};
    const vat_codes::VatPeriod& period = inputs.period;
    if (!period.quarterly) return store::MonthPeriod(core::gYear, period.month);
    return store::MonthsPeriod(core::gYear, 3 * period.quarter - 2, 3 * period.quarter);
}
store::KeyRange VentilationRange(const SettlementInputs& inputs, bool annual) {
    if (annual) return {};
    const vat_codes::VatPeriod& period = inputs.period;
    return store::MonthsPeriod(core::gYear, 1, period.quarterly ? 3 * period.quarter : period.month);
}

// Reads a register (ReadSummedLines); a failed open (reported with its open position) or
// read marks the run.
template <class Visit>
void ReadRegisterPass(store::VatRegister vatRegister, const store::KeyRange& range, int position,
                      bool& failed, Visit visit) {
    if (ReadSummedLines(vatRegister, range, position, false, visit) != store::RegisterReadEnd::Read)
        failed = true;
}

// How the one pass over the purchases for the period and the ventilation ended.
enum class PurchasesPass {
    NotRead,     // not made, or a read failed (not reported): each pass reads in its own turn
    Read,        // both the period's and the ventilation's sums are made
    OpenFailed,  // reported as the period pass's open; the ventilation opens in its own turn
};

// The purchases from the ventilation's first day to the period's end, read once: every line
// goes to `ventilationLine`, and the lines of the period's range (the tail of the pass, from
// the first whose date index key reaches the period's first key) to `periodLine` as well.
template <class PeriodVisit, class VentilationVisit>
PurchasesPass ReadPurchasesOnce(const store::KeyRange& ventilationRange,
                                const store::KeyRange& periodRange, bool& failed,
                                PeriodVisit periodLine, VentilationVisit ventilationLine) {
    // The lines come in the index's order: once one is in the period, so is every later one.
    bool inPeriod = false;
    QString orderKey;
    const store::RegisterReadEnd end =
        ReadSummedLines(store::VatRegister::Purchases, ventilationRange, std::nullopt, true,
                        [&](const SummedLine& line) {
                            if (!inPeriod) {
                                // The key as a scan's record holds it (its memory used again line
                                // by line).
                                core::records::AssignText(orderKey, line.orderKey);
                                inPeriod = !periodRange.Before(orderKey);
                            }
                            ventilationLine(line);
                            if (inPeriod) periodLine(line);
                        });
    switch (end) {
        case store::RegisterReadEnd::NotOpened:
            failed = true;
            return PurchasesPass::OpenFailed;
        case store::RegisterReadEnd::Failed:
            return PurchasesPass::NotRead;
        case store::RegisterReadEnd::Read:
            break;
    }
    return PurchasesPass::Read;
}

// The balances record "1"; a failed read is reported and gives zeros.
core::VatBalancesRecord ReadBalances(int position, bool& failed) {
    const store::OpenArchives open({store::Archive::VatBalances});
    if (!open.opened()) {
        failed = true;
        return {};
    }
    const auto balances = store::FindId<core::VatBalancesRecord>(QStringLiteral("1"));
    if (core::CheckStatus(balances.status, core::kOpRead, core::kArchiveVatBalances, position) != 0) {
        failed = true;
        return {};
    }
    return *balances;
}

bool Excluded(const QString& vatCode, const std::array<QString, 5>& excluded) {
    for (const QString& code : excluded) {
        if (core::SameVatCode(code, vatCode)) return true;
    }
    return false;
}

// What the ventilation makes of a purchase line's code text, found once per text of a pass
// (CodeSums::Verdict) in the code table the run read: whether the table holds the code and,
// when it does, whether its lines qualify (nothing non-deductible, a rate above 0, not one of
// the excluded).
CodeVerdict VentilationVerdict(std::string_view text, CodeSums& sums,
                               vat_codes::VatCodeLookup& codes,
                               const std::array<QString, 5>& excluded) {
    return sums.Verdict(text, [&](const QString& vatCode) {
        const core::VatCodeRecord* code = codes.Find(vatCode);
        CodeVerdict verdict{code != nullptr, false};
        if (code != nullptr) {
            verdict.qualifies =
                !(code->nonDeductiblePercent != 0 || code->rate <= 0 || Excluded(vatCode, excluded));
        }
        return verdict;
    });
}

// Whether a line's month lies in the period and in the ventilation's months (every month of
// the annual run), worked out again only when the month's text changes: the lines come in
// date order.
class MonthTests {
public:
    struct Verdict {
        bool inPeriod = false;
        bool inVentilation = false;
    };

    MonthTests(const vat_codes::VatPeriod& period, bool annual)
        : period_(period), annual_(annual) {}

    const Verdict& Of(std::string_view text) {
        if (known_ && text == month_) return verdict_;
        month_.assign(text);
        const QString month = TextOf(text);
        verdict_ = {annual_ || vat_codes::MonthInPeriod(month, period_),
                    annual_ || vat_codes::MonthInVentilationRange(month, period_)};
        known_ = true;
        return verdict_;
    }

private:
    const vat_codes::VatPeriod& period_;
    const bool annual_;
    bool known_ = false;
    std::string month_;  // UTF-8
    Verdict verdict_;
};

}  // namespace

void RateSection::Add(const VatCodeTotalsRow& row) {
    rows.push_back(row);
    taxableTotal += row.taxableTotal;
    vatTotal += row.vatTotal;
}

bool Ventilate(const VatCodeTotals& totals, double receiptsAmount,
               std::vector<VentilationRow>& rows, platform::Currency& base) {
    rows.clear();
    base = platform::Currency();
    bool positive = false;
    for (const VatCodeTotalsRow& row : totals.rows()) {
        base += row.taxableTotal + row.vatTotal;
        if (row.taxableTotal > platform::Currency()) positive = true;
    }
    if (!positive) return true;
    if (base <= platform::Currency()) return false;
    for (const VatCodeTotalsRow& row : totals.rows()) {
        if (row.taxableTotal <= platform::Currency()) continue;
        const double share =
            (row.vatTotal + row.taxableTotal).ToDouble() * receiptsAmount / base.ToDouble();
        VentilationRow ventilated;
        ventilated.rate = row.rate;
        ventilated.ventilatedTaxable = share / ((row.rate + 100) / 100);
        ventilated.ventilatedVat =
            Currency::FromDouble(ventilated.ventilatedTaxable * row.rate / 100).RoundHalfUpToCent();
        rows.push_back(ventilated);
    }
    return true;
}

SettlementResult ComputeVatSettlement(const SettlementInputs& inputs, SettlementMode mode) {
    const bool annual = mode == SettlementMode::Annual;
    const Positions positions = annual ? AnnualPositions() : PeriodicPositions();
    SettlementResult result;
    bool& failed = result.archiveError;

    VatCodeTotals totals(vat_codes::ReadVatCodeTable(positions.codeTable, &failed));
    core::VatBalancesRecord balances;
    if (!annual) balances = ReadBalances(positions.balances, failed);

    // Each pass sums its lines by code text and adds the sums to the rows when it ends, read
    // to its end or not (Flush). A line outside VAT (the empty code, blanks alone too) goes to
    // no row and is left out of nothing: the rows' rule (VatCodeTotals::Add) says so.
    VatCodeTotals ventilationTotals = totals;
    CodeSums sums(totals, ventilationTotals);
    MonthTests months(inputs.period, annual);
    const auto addLine = [&](const SummedLine& line) {
        if (!months.Of(line.month).inPeriod) return;
        sums.AddToPeriod(line.vatCode, Amount(line.taxable), Amount(line.vat));
    };

    // The ventilation's sums, over the purchases that qualify. A line whose code the table
    // lacks is left out of them and told with the others left out: the period's lines by the
    // period's sums, the earlier ones (from January) by the ventilation's, each line once.
    const auto ventilationLine = [&](const SummedLine& line) {
        const MonthTests::Verdict& month = months.Of(line.month);
        if (!month.inVentilation) return;
        const CodeVerdict code = VentilationVerdict(line.vatCode, sums, ventilationTotals.codes(),
                                                    inputs.excludedVatCodes);
        if (code.qualifies || (!code.inTable && !month.inPeriod))
            sums.AddToVentilation(line.vatCode, Amount(line.taxable), Amount(line.vat));
    };

    // With the ventilation, its purchases (January to the period's end, or the year) and the
    // period's are read in one pass. A pass that could not be read is read again as two, each
    // reported in its turn.
    const store::KeyRange periodRange = PeriodRange(inputs, annual);
    PurchasesPass purchasesPass = PurchasesPass::NotRead;
    if (inputs.ventilation) {
        purchasesPass = ReadPurchasesOnce(VentilationRange(inputs, annual), periodRange, failed,
                                          addLine, ventilationLine);
        sums.Flush();
    }
    if (purchasesPass == PurchasesPass::NotRead) {
        totals.ClearSums();
        ReadRegisterPass(store::VatRegister::Purchases, periodRange, positions.purchases, failed,
                         addLine);
        sums.Flush();
    }
    for (const VatCodeTotalsRow& row : totals.rows()) {
        switch (row.Class()) {
            case VatCodeClass::Normal:
                if (row.HasTotals()) result.purchaseNormal.Add(row);
                break;
            case VatCodeClass::NonDeductible:
                if (row.HasTotals()) result.purchaseNonDeductible.Add(row);
                break;
            case VatCodeClass::Exempt:
                if (!row.taxableTotal.IsZero()) result.purchaseExempt.Add(row);
                break;
        }
    }
    result.purchaseVatTotal = result.purchaseNormal.vatTotal;
    result.leftOut.Add(totals.leftOut());
    totals.ClearSums();

    ReadRegisterPass(store::VatRegister::Sales, periodRange, positions.sales, failed, addLine);
    sums.Flush();
    for (const VatCodeTotalsRow& row : totals.rows()) {
        if (row.Class() == VatCodeClass::Normal && row.HasTotals()) result.salesNormal.Add(row);
        if (row.Class() == VatCodeClass::Exempt && !row.taxableTotal.IsZero()) {
            result.salesExempt.Add(row);
        }
    }
    result.salesVatTotal = result.salesNormal.vatTotal;
    result.leftOut.Add(totals.leftOut());
    totals.ClearSums();

    if (!inputs.ventilation) {
        ReadRegisterPass(store::VatRegister::Receipts, periodRange, positions.receipts, failed,
                         addLine);
        sums.Flush();
        for (const VatCodeTotalsRow& row : totals.rows()) {
            if (row.HasTotals()) result.receipts.Add(row);
        }
        result.receiptsVatTotal = result.receipts.vatTotal;
        result.leftOut.Add(totals.leftOut());
    } else {
        if (purchasesPass != PurchasesPass::Read) {
            ventilationTotals.ClearSums();
            ReadRegisterPass(store::VatRegister::Purchases, VentilationRange(inputs, annual),
                             positions.ventilation, failed, ventilationLine);
            sums.Flush();
        }
        if (!Ventilate(ventilationTotals, inputs.receiptsAmount, result.ventilationRows,
                       result.ventilationBase)) {
            result.ventilationNotDone = true;
            failed = true;
        }
        result.leftOut.Add(ventilationTotals.leftOut());
        for (const VentilationRow& row : result.ventilationRows) {
            result.ventilatedVatTotal += row.ventilatedVat;
        }
        result.receiptsVatTotal = result.ventilatedVatTotal;
    }
    totals.ClearSums();

    if (inputs.roundedTotals) {
        result.purchaseVatTotal = result.purchaseVatTotal.RoundHalfUpToEuro();
        result.salesVatTotal = result.salesVatTotal.RoundHalfUpToEuro();
        result.receiptsVatTotal = result.receiptsVatTotal.RoundHalfUpToEuro();
    }
    if (annual) balances = ReadBalances(positions.balances, failed);
    const int previousField = annual ? 13 : vat_codes::PreviousBalanceField(inputs.period);
    result.previousBalance = Currency::FromStored(vat_codes::BalanceField(balances, previousField));
    result.periodBalance = result.previousBalance + result.purchaseVatTotal - result.salesVatTotal -
                           result.receiptsVatTotal;
    if (annual) return result;

    const platform::Currency minimum =
        Currency::FromStored(core::store::SessionParameters().minimumVatDebit);
    const platform::Currency debit = Abs(result.periodBalance);
    if (inputs.interest && inputs.interestRate > 0 && result.periodBalance < platform::Currency() &&
        debit > minimum) {
        result.interestApplies = true;
        result.interestAmount = debit.PercentOf(inputs.interestRate).RoundHalfUpToCent();
        result.totalDebit = debit + result.interestAmount;
    }
    if (inputs.definitive) {
        result.storeSlot = vat_codes::CarriedBalanceField(inputs.period);
        result.storeQuarter = inputs.period.quarterly;
        const bool carried = result.periodBalance > platform::Currency() || debit < minimum;
        result.storeAmount = carried ? result.periodBalance : platform::Currency();
    }
    return result;
}

SettlementResult ComputeAnnualVatSettlement(const SettlementInputs& inputs) {
    return ComputeVatSettlement(inputs, SettlementMode::Annual);
}

}  // namespace vat_settlement
