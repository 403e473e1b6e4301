// Money as the program computes it: a signed 64-bit count of ten-thousandths of a euro.
//
// Records keep amounts as doubles; every sum, difference, split and balance is computed in
// this type, so that totals are exact and equal the sum of their rows. The conversions:
//   - a double becomes a Currency by taking the nearest ten-thousandth, a tie going to the
//     even one (FromDouble);
//   - a Currency becomes a double by dividing by ten thousand in double precision
//     (ToDouble), which FromDouble turns back into the same Currency.
// The rounding steps of the computations are named functions of the type:
//   RoundHalfUpToCent   Int((x + 0.005) * 100) / 100: half a cent goes up, towards plus
//                       infinity also for negative amounts (-0.125 -> -0.12)
//   FloorToCent         Int(x * 100) / 100: down to the cent, towards minus infinity
//   TruncateToCent      the cents cut, towards zero
//   FloorToEuro         Int(x): down to the whole euro, towards minus infinity (-0.5 -> -1)
//   RoundToShownCent    half a cent goes away from zero (-0.125 -> -0.13): the cent that
//                       FormatAmount shows, for totals that must equal the sum of the
//                       amounts shown
//   RoundHalfUpToEuro   Int(x + 0.5): to the whole euro, half a euro going up
//   FromDoubleAsShown   a stored amount to the cent as FormatAmount shows it: half a cent
//                       away from zero, judged on the amount's fifteen-digit decimal figure
// Int is the largest whole number not greater than its argument, as the computations say.
// Amounts are shown from their own units with platform::FormatAmount(c) (platform/amounts.h),
// never through a double.
//
// No amount wraps. A sum, difference, product, rounding or conversion whose result the type
// cannot hold gives the out-of-range amount instead, and every computation on it gives it
// again (a total over rows one of which left the type is out of range too); its ToDouble is
// an infinity and it is never shown as a figure (FormatAmount writes kOutOfRangeText). Each
// out-of-range result is counted on the thread, so that a report or a save checks once, at
// its end, that none of its amounts left the type (core::EndPrint, core::SaveScope):
//
//   const platform::AmountRangeWatch amounts;
//   ... sums, products, conversions ...
//   if (amounts.Exceeded()) refuse: nothing printed, nothing stored.
#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>

namespace platform {

class Currency {
public:
    static constexpr std::int64_t kUnitsPerEuro = 10000;
    static constexpr std::int64_t kUnitsPerCent = 100;

    constexpr Currency() = default;

    static constexpr Currency FromUnits(std::int64_t units) {
        return units == kOutOfRangeUnits ? OutOfRangeResult() : Currency(units);
    }
    static constexpr Currency FromCents(std::int64_t cents) {
        std::int64_t units = 0;
        if (__builtin_mul_overflow(cents, kUnitsPerCent, &units)) return OutOfRangeResult();
        return FromUnits(units);
    }
    // The amount that no computation of the type can give as a figure.
    static constexpr Currency OutOfRange() { return Currency(kOutOfRangeUnits); }
    // The nearest ten-thousandth, ties to even. A value beyond the type's range (an infinity
    // too) is out of range; NaN is taken as 0.
    static Currency FromDouble(double value);
    // The amount rounded to the cent exactly as FormatAmount shows it: half a cent goes away
    // from zero, and the half is judged on the amount's decimal figure of fifteen significant
    // digits (66.175, held as 66.17499..., gives 66.18). The amounts of a printed line are
    // taken this way, so that a total equals the sum of the amounts printed above it.
    static Currency FromDoubleAsShown(double value);
    // A stored amount as a save wrote it: the whole-cent amount whose ToDouble is `value` when
    // there is one, otherwise the nearest ten-thousandth (FromDouble). A double cannot hold
    // every ten-thousandth of a large amount (from about 10^12 euro its nearest ten-thousandth
    // lies off the written cent), so a running total read back, summed and written again at
    // FromDouble would drift; read this way it keeps the cents it was written with.
    static Currency FromStored(double value);

    constexpr bool IsOutOfRange() const { return units_ == kOutOfRangeUnits; }
    constexpr std::int64_t units() const { return units_; }
    // Infinity for the out-of-range amount, which FromDouble takes back to it.
    double ToDouble() const {
        return IsOutOfRange() ? std::numeric_limits<double>::infinity()
                              : static_cast<double>(units_) / kUnitsPerEuro;
    }
    // Whole cents, the fraction of a cent dropped towards zero.
    constexpr std::int64_t Cents() const { return units_ / kUnitsPerCent; }
    constexpr bool IsZero() const { return units_ == 0; }
    constexpr bool IsWholeCents() const { return units_ % kUnitsPerCent == 0; }

    Currency RoundHalfUpToCent() const;
    Currency FloorToCent() const;
    Currency TruncateToCent() const;
    Currency FloorToEuro() const;
    // Whole euros, the fraction dropped towards zero.
    constexpr std::int64_t Euros() const { return units_ / kUnitsPerEuro; }
    Currency RoundToShownCent() const;
    Currency RoundHalfUpToEuro() const;

    // The amount multiplied by a rate in percent, in double precision, then taken to the
    // nearest ten-thousandth: the taxable amount's VAT or withholding before its rounding.
    Currency PercentOf(double rate) const;
    // Exact multiplication by a whole number.
    constexpr Currency Times(std::int64_t factor) const {
        std::int64_t units = 0;
        if (IsOutOfRange() || __builtin_mul_overflow(units_, factor, &units))
            return OutOfRangeResult();
        return FromUnits(units);
    }
    // Division by a whole number, rounded to the nearest ten-thousandth, ties to even; by 0 it
    // gives 0. Defined for every divisor, the smallest too.
    Currency DividedBy(std::int64_t divisor) const;

    // (the out-of-range amount is the type's lowest value, so that -x of any other is held)
    constexpr Currency operator-() const {
        return IsOutOfRange() ? OutOfRangeResult() : Currency(-units_);
    }
    constexpr Currency& operator+=(Currency other) {
        std::int64_t units = 0;
        if (IsOutOfRange() || other.IsOutOfRange() ||
            __builtin_add_overflow(units_, other.units_, &units))
            *this = OutOfRangeResult();
        else
            *this = FromUnits(units);
        return *this;
    }
    constexpr Currency& operator-=(Currency other) { return *this += -other; }
    friend constexpr Currency operator+(Currency a, Currency b) { return a += b; }
    friend constexpr Currency operator-(Currency a, Currency b) { return a -= b; }
    friend constexpr auto operator<=>(Currency a, Currency b) = default;

private:
    static constexpr std::int64_t kOutOfRangeUnits = std::numeric_limits<std::int64_t>::min();

    constexpr explicit Currency(std::int64_t units) : units_(units) {}
    // The out-of-range amount as the result of a computation: the thread's count of such
    // results grows by one (AmountRangeWatch).
    static Currency OutOfRangeResult();
    // floor((units + offset) / step) * step, or towards zero without `floor`.
    Currency Stepped(std::int64_t offset, std::int64_t step, bool floor) const;
    std::int64_t units_ = 0;
};

// Watches the amounts of one report or save: Exceeded() answers whether a computation on this
// thread gave an out-of-range amount since the watch was made.
class AmountRangeWatch {
public:
    AmountRangeWatch();
    bool Exceeded() const;

private:
    std::uint64_t start_;
};

// The rounding helpers on the doubles the records keep: value -> Currency -> rounding ->
// double, for call sites that hold a stored amount.
double RoundHalfUpToCent(double value);

}  // namespace platform
