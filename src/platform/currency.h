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
// Amounts are shown with FormatAmount(c.ToDouble()).
#pragma once

#include <compare>
#include <cstdint>

namespace platform {

class Currency {
public:
    static constexpr std::int64_t kUnitsPerEuro = 10000;
    static constexpr std::int64_t kUnitsPerCent = 100;

    constexpr Currency() = default;

    static constexpr Currency FromUnits(std::int64_t units) { return Currency(units); }
    static constexpr Currency FromCents(std::int64_t cents) {
        return Currency(cents * kUnitsPerCent);
    }
    // The nearest ten-thousandth, ties to even. Values beyond the type's range saturate.
    static Currency FromDouble(double value);
    // The amount rounded to the cent exactly as FormatAmount shows it: half a cent goes away
    // from zero, and the half is judged on the amount's decimal figure of fifteen significant
    // digits (66.175, held as 66.17499..., gives 66.18). The amounts of a printed line are
    // taken this way, so that a total equals the sum of the amounts printed above it.
    static Currency FromDoubleAsShown(double value);

    constexpr std::int64_t units() const { return units_; }
    double ToDouble() const { return static_cast<double>(units_) / kUnitsPerEuro; }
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
    constexpr Currency Times(std::int64_t factor) const { return Currency(units_ * factor); }
    // Division by a whole number, rounded to the nearest ten-thousandth, ties to even.
    Currency DividedBy(std::int64_t divisor) const;

    constexpr Currency operator-() const { return Currency(-units_); }
    constexpr Currency& operator+=(Currency other) {
        units_ += other.units_;
        return *this;
    }
    constexpr Currency& operator-=(Currency other) {
        units_ -= other.units_;
        return *this;
    }
    friend constexpr Currency operator+(Currency a, Currency b) { return a += b; }
    friend constexpr Currency operator-(Currency a, Currency b) { return a -= b; }
    friend constexpr auto operator<=>(Currency a, Currency b) = default;

private:
    constexpr explicit Currency(std::int64_t units) : units_(units) {}
    std::int64_t units_ = 0;
};

// The rounding helpers on the doubles the records keep: value -> Currency -> rounding ->
// double, for call sites that hold a stored amount.
double RoundHalfUpToCent(double value);

}  // namespace platform
