#include "vat_settlement/settlement_computation.h"

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "vat_codes/register_scan.h"
#include "vat_codes/vat_situation.h"

namespace vatsettlement {

using platform::Currency;
using vatcodes::VatCodeClass;
using vatcodes::VatCodeTotals;
using vatcodes::VatCodeTotalsRow;

namespace {

// The status-check positions of one mode.
struct Positions {
    vatcodes::VatCodeReadPositions codeTable;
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

// The ventilation's lookup of a purchase line's code: by month, or by quarter.
int VentilationLookupPosition(const SettlementInputs& inputs, SettlementMode mode) {
    if (mode == SettlementMode::Annual) return 1026;
    return inputs.period.quarterly ? 995 + inputs.period.quarter : 995;
}

platform::Currency Amount(double value) { return Currency::FromDoubleAsShown(value); }
platform::Currency Abs(platform::Currency value) {
    return value < platform::Currency() ? -value : value;
}

// Opens a register, reads its lines in record-id order and closes it. A failed open (which
// the opener reports) or read marks the run.
template <class Row, class Visit>
void ReadRegister(void (*open)(), void (*close)(), const std::int32_t& handle, int archive,
                  int position, bool& failed, Visit visit) {
    open();
    if (core::gIsamStatus != 0) {
        failed = true;
        return;
    }
    if (!vatcodes::ReadRegisterLines<Row>(handle, 0, archive, position, visit)) failed = true;
    close();
}

// The balances record "1"; a failed read is reported and gives zeros.
core::VatBalancesRecord ReadBalances(int position, bool& failed) {
    core::VatBalancesRecord balances;
    core::OpenVatBalancesFile();
    if (core::gIsamStatus != 0) {
        failed = true;
        return balances;
    }
    core::ReadRecord(core::gVatBalancesFile, 0, core::kReadFind, QStringLiteral("1"), balances);
    core::CheckIsamStatus(core::kOpRead, core::kArchiveVatBalances, position);
    if (core::gIsamStatus != 0) {
        failed = true;
        balances = core::VatBalancesRecord{};
    }
    core::CloseVatBalancesFile();
    return balances;
}

bool Excluded(const QString& vatCode, const std::array<QString, 5>& excluded) {
    for (const QString& code : excluded) {
        if (vatcodes::SameVatCode(code, vatCode)) return true;
    }
    return false;
}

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

    VatCodeTotals totals(vatcodes::ReadVatCodeTable(positions.codeTable, &failed));
    core::VatBalancesRecord balances;
    if (!annual) balances = ReadBalances(positions.balances, failed);
    const auto inPeriod = [&](const QString& month) {
        return annual || vatcodes::MonthInPeriod(month, inputs.period);
    };

    ReadRegister<core::PurchaseVatRowRecord>(
        &core::OpenPurchaseVatFile, &core::ClosePurchaseVatFile, core::gPurchaseVatFile,
        core::kArchivePurchaseVat, positions.purchases, failed,
        [&](const core::PurchaseVatRowRecord& row) {
            if (row.vatCode.isEmpty() || !inPeriod(row.registrationMonth)) return;
            totals.Add(row.vatCode, Amount(row.taxableAmount), Amount(row.vatAmount));
        });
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
    totals.ClearSums();

    ReadRegister<core::SalesVatRowRecord>(
        &core::OpenSalesVatFile, &core::CloseSalesVatFile, core::gSalesVatFile,
        core::kArchiveSalesVat, positions.sales, failed, [&](const core::SalesVatRowRecord& row) {
            if (row.vatCode.isEmpty() || !inPeriod(row.registrationMonth)) return;
            totals.Add(row.vatCode, Amount(row.taxableAmount), Amount(row.vatAmount));
        });
    for (const VatCodeTotalsRow& row : totals.rows()) {
        if (row.Class() == VatCodeClass::Normal && row.HasTotals()) result.salesNormal.Add(row);
        if (row.Class() == VatCodeClass::Exempt && !row.taxableTotal.IsZero()) {
            result.salesExempt.Add(row);
        }
    }
    result.salesVatTotal = result.salesNormal.vatTotal;
    totals.ClearSums();

    if (!inputs.ventilation) {
        ReadRegister<core::ReceiptsVatRowRecord>(
            &core::OpenReceiptsVatFile, &core::CloseReceiptsVatFile, core::gReceiptsVatFile,
            core::kArchiveReceiptsVat, positions.receipts, failed,
            [&](const core::ReceiptsVatRowRecord& row) {
                if (row.vatCode.isEmpty() || !inPeriod(row.month)) return;
                totals.Add(row.vatCode, Amount(row.taxableAmount), Amount(row.vatAmount));
            });
        for (const VatCodeTotalsRow& row : totals.rows()) {
            if (row.HasTotals()) result.receipts.Add(row);
        }
        result.receiptsVatTotal = result.receipts.vatTotal;
    } else {
        totals.ClearSums();
        const int lookupPosition = VentilationLookupPosition(inputs, mode);
        ReadRegister<core::PurchaseVatRowRecord>(
            &core::OpenPurchaseVatFile, &core::ClosePurchaseVatFile, core::gPurchaseVatFile,
            core::kArchivePurchaseVat, positions.ventilation, failed,
            [&](const core::PurchaseVatRowRecord& row) {
                if (!annual &&
                    !vatcodes::MonthInVentilationRange(row.registrationMonth, inputs.period)) {
                    return;
                }
                if (row.vatCode.isEmpty()) return;
                core::VatCodeRecord code;
                core::ReadRecord(core::gVatCodeFile, 1, core::kReadFind, row.vatCode, code);
                core::CheckIsamStatus(core::kOpRead, core::kArchiveVatCodes, lookupPosition);
                if (core::gIsamStatus != 0) {
                    failed = true;  // the line does not qualify; the pass goes on
                    return;
                }
                if (code.nonDeductiblePercent != 0 || code.rate <= 0 ||
                    Excluded(row.vatCode, inputs.excludedVatCodes)) {
                    return;
                }
                totals.Add(row.vatCode, Amount(row.taxableAmount), Amount(row.vatAmount));
            });
        if (!Ventilate(totals, inputs.receiptsAmount, result.ventilationRows,
                       result.ventilationBase)) {
            result.ventilationNotDone = true;
            failed = true;
        }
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
    const int previousField = annual ? 13 : vatcodes::PreviousBalanceField(inputs.period);
    result.previousBalance = Currency::FromDouble(vatcodes::BalanceField(balances, previousField));
    result.periodBalance = result.previousBalance + result.purchaseVatTotal - result.salesVatTotal -
                           result.receiptsVatTotal;
    if (annual) return result;

    const platform::Currency minimum =
        Currency::FromDouble(core::gParametersReadBuffer.minimumVatDebit);
    const platform::Currency debit = Abs(result.periodBalance);
    if (inputs.interest && inputs.interestRate > 0 && result.periodBalance < platform::Currency() &&
        debit > minimum) {
        result.interestApplies = true;
        result.interestAmount = debit.PercentOf(inputs.interestRate).RoundHalfUpToCent();
        result.totalDebit = debit + result.interestAmount;
    }
    if (inputs.definitive) {
        result.storeSlot = vatcodes::CarriedBalanceField(inputs.period);
        const bool carried = result.periodBalance > platform::Currency() || debit < minimum;
        result.storeAmount = carried ? result.periodBalance : platform::Currency();
    }
    return result;
}

SettlementResult ComputeAnnualVatSettlement(const SettlementInputs& inputs) {
    return ComputeVatSettlement(inputs, SettlementMode::Annual);
}

}  // namespace vatsettlement
