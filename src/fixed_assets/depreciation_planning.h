// PlanDepreciation: an asset's depreciation plan from its amounts, rate, date and first-year
// halving, or the reason it cannot be planned. No window, no archive: the registration and
// change windows show the refusal and put the plan into their grid.
//
//   const PlanOutcome outcome = PlanDepreciation(inputs);
//   if (outcome.refusal != PlanRefusal::None) ... PlanRefusalText(outcome.refusal) ...
//
// The plan: the rate in every year (half of it in a halved first year, and the rest of 100 in
// a closing row); without halving as many rows as 100 / rate rounded to the nearest whole
// number, a half to the even one (40% gives 2 rows, 8% gives 12). Each row's base is the
// amount to depreciate; "Quota ord." is base × percentage / 100, not rounded to the cent; the
// total quota is rounded half-up to the cent, and the last row takes the exact difference
// between the amount to depreciate and the sum of the rounded quotas.
#pragma once

#include <QString>

#include "fixed_assets/depreciation_plan.h"
#include "platform/currency.h"

namespace fixed_assets {

inline constexpr double kMinimumRate = 2;
inline constexpr double kMaximumRate = 100;

struct PlanInputs {
    platform::Currency cost;                // "Importo"
    platform::Currency alreadyDepreciated;  // "Importo già ammort."
    platform::Currency amountToDepreciate;  // "Importo da ammort."
    double rate = 0;                        // "%"
    bool firstYearHalving = false;          // "Riduzione 50% primo anno"
    QString date;                           // "Data", "dd/mm/yyyy": the first row's year
};

// Why a plan was not made, in the order the checks run.
enum class PlanRefusal {
    None,
    NegativeAmount,          // cost below the amount already depreciated
    ZeroAmount,              // cost equal to it
    ZeroRate,                // a beep only
    ZeroAmountToDepreciate,  // a beep only
    RateBelowMinimum,        // the rate field's messages
    RateAboveMaximum,
    InvalidDate,  // the date validator's message
};

// The message of a refusal; "" for those that only beep (and for InvalidDate, whose message
// the date validator shows).
QString PlanRefusalText(PlanRefusal refusal);

// The rate field's refusal of a rate outside 2 to 100 (None inside).
PlanRefusal CheckRate(double rate);

struct PlanOutcome {
    PlanRefusal refusal = PlanRefusal::None;
    Plan plan;  // empty when refused
};

PlanOutcome PlanDepreciation(const PlanInputs& inputs);

}  // namespace fixed_assets
