// The VAT situation of a month or a quarter: the balance carried into the period, the
// deductible VAT of the purchase register, the VAT of the sales and receipts registers, and
// the credit (result >= 0) or debt (result < 0) that follows.
#pragma once

#include <optional>

#include "core/records/vat_row_records.h"
#include "platform/currency.h"
#include "vat_codes/left_out_codes.h"
#include "vat_codes/vat_period.h"

namespace vat_codes {

// Summed in the money type: a sum that leaves it is out of range and counts on the caller's
// platform::AmountRangeWatch.
struct VatSituation {
    platform::Currency previousBalance;
    platform::Currency purchaseVat;
    platform::Currency salesVat;
    platform::Currency receiptsVat;
    // The period's lines whose VAT code the code table lacks, in none of the figures.
    LeftOutCodes leftOut;

    platform::Currency Result() const {
        return previousBalance + purchaseVat - salesVat - receiptsVat;
    }
};

// The field of the balances record (1 to 13) that holds the balance carried into the
// period: the previous month's or quarter's balance, the previous year's credit (13) for
// January and the first quarter.
int PreviousBalanceField(const VatPeriod& period);
// Field 1 to 13 of the balances record.
double BalanceField(const core::VatBalancesRecord& balances, int field);
void SetBalanceField(core::VatBalancesRecord& balances, int field, double amount);

// Computes the situation from the archives of the company and year: the balances record
// "1" of "si", the code table (each row's failed read reported), then every row of "ia", "iv"
// and "ic" in record-id order. A row whose VAT code is not in the code table (VatCodeLookup, as
// the settlement finds it) counts in no figure and is kept in `leftOut`, as the settlement
// leaves it out; a purchase row counts unless its code has a non-deductible percentage.
// When the balances record cannot be read the failure is reported through the archive
// status check and there is no situation.
std::optional<VatSituation> ComputeVatSituation(const VatPeriod& period);

}  // namespace vat_codes
