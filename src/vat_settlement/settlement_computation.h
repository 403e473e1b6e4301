// ComputeVatSettlement: the VAT settlement of a month or quarter (periodic) or of the whole
// year (annual), from the VAT code table, the balances record "1" of "si" and the lines of
// "ia", "iv" and "ic". A plain function: it reads the archives (reporting their failures
// through the archive status check as they happen), and answers the sections to print, the
// balances, the interest and what a definitive run stores. Printing and storing are the
// caller's steps after it (settlement_run.h).
//
// The three passes sum the lines of the period by VAT code (VatCodeTotals), in cents:
//   purchases  normal codes listed and counted; non-deductible listed only; exempt taxable
//              listed only
//   sales      normal codes listed and counted; exempt taxable listed only; non-deductible
//              neither
//   receipts   every code listed and counted; or, with the ventilation, the typed receipts
//              amount spread over the VAT rates of the purchases from January to the end of
//              the period (the whole year in the annual mode); the purchases are then read
//              once, the period's lines being the tail of the ventilation's
// A line whose code no row holds counts nowhere and is kept in `leftOut`;
// then periodBalance = previousBalance + purchases - sales - receipts (a credit when 0 or
// above), the interest on a payable quarterly debit, and the slot a definitive periodic run
// rewrites.
#pragma once

#include <vector>

#include "platform/currency.h"
#include "vat_codes/vat_code_totals.h"
#include "vat_settlement/settlement_inputs.h"

namespace vat_settlement {

// One list of a section: the rows of the codes it shows, in table order, and their sums.
struct RateSection {
    std::vector<vat_codes::VatCodeTotalsRow> rows;
    platform::Currency taxableTotal;
    platform::Currency vatTotal;

    void Add(const vat_codes::VatCodeTotalsRow& row);
};

// One rate of the ventilation of receipts.
struct VentilationRow {
    double rate = 0;
    double ventilatedTaxable = 0;
    platform::Currency ventilatedVat;  // rounded half up to the cent
};

struct SettlementResult {
    RateSection purchaseNormal;         // "IVA NORMALE" of the purchases
    RateSection purchaseNonDeductible;  // "IVA INDETRAIBILE"
    RateSection purchaseExempt;         // "ESENTE - NON SOGGETTO"
    RateSection salesNormal;
    RateSection salesExempt;
    RateSection receipts;  // "CORRISPETTIVI", without the ventilation

    std::vector<VentilationRow> ventilationRows;  // with the ventilation
    platform::Currency ventilationBase;
    platform::Currency ventilatedVatTotal;
    // The ventilation could not be made: its base was 0 or below while some code had a
    // positive taxable amount. No rows, receipts VAT 0, and the run counts as failed.
    bool ventilationNotDone = false;

    platform::Currency previousBalance;  // slot of the period (annual: slot 13)
    platform::Currency purchaseVatTotal;
    platform::Currency salesVatTotal;
    platform::Currency receiptsVatTotal;
    platform::Currency periodBalance;  // the year's balance in the annual mode

    bool interestApplies = false;
    platform::Currency interestAmount;
    platform::Currency totalDebit;

    // A definitive periodic run rewrites slot `storeSlot` (1 to 12) with `storeAmount`: the
    // period balance when it is carried (a credit, or a debit below the minimum payable),
    // 0 when it is paid. 0: nothing to store (trial run, annual summary). In a quarterly run
    // the slot is the quarter's (1 to 4), and is named by it.
    int storeSlot = 0;
    bool storeQuarter = false;
    platform::Currency storeAmount;

    // Some archive failure was reported (the code table, the balances, a register's open or
    // read) or the ventilation was not made: nothing may be stored.
    bool archiveError = false;
    // The lines of the passes whose code no row of the code table holds (vat_codes::
    // VatCodeLookup), left out of every sum, each line once (a purchase of the period left out
    // of the ventilation too is counted by the period's sums): the run says so, on the screen
    // and under the printed summary, and nothing may be stored while any stands.
    vat_codes::LeftOutCodes leftOut;
};

// Runs the computation for the inputs. The caller refuses ReceiptsAmountMissing() inputs
// before; here such a ventilation is simply empty.
SettlementResult ComputeVatSettlement(const SettlementInputs& inputs, SettlementMode mode);

// The annual summary of LIQIVA1: ComputeVatSettlement in the annual mode.
SettlementResult ComputeAnnualVatSettlement(const SettlementInputs& inputs);

// The ventilation of `receiptsAmount` over the totals of the purchases that qualify: one row
// for each code whose taxable total is above 0, in table order, with its share of the amount
// as VAT included, the VAT rounded half up to the cent. The base is the sum of taxable and VAT
// over every row; a base of 0 or below with a positive taxable total gives no rows and
// answers false.
bool Ventilate(const vat_codes::VatCodeTotals& totals, double receiptsAmount,
               std::vector<VentilationRow>& rows, platform::Currency& base);

}  // namespace vat_settlement
