#include "platform/currency.h"

#include <QString>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// floor(a / b) and the rest a - b * floor(a / b), 0 <= rest < b, for b > 0; no intermediate
// value leaves the type, also for an `a` next to its smallest.
struct FloorQuotient {
    std::int64_t quotient;
    std::int64_t rest;
};
constexpr FloorQuotient FloorDivide(std::int64_t a, std::int64_t b) {
    FloorQuotient result{a / b, a % b};
    if (result.rest < 0) {
        --result.quotient;
        result.rest += b;
    }
    return result;
}

// The out-of-range results computed on this thread so far.
thread_local std::uint64_t tOutOfRangeResults = 0;

}  // namespace

Currency Currency::OutOfRangeResult() {
    ++tOutOfRangeResults;
    return OutOfRange();
}

AmountRangeWatch::AmountRangeWatch() : start_(tOutOfRangeResults) {}

bool AmountRangeWatch::Exceeded() const { return tOutOfRangeResults != start_; }

Currency Currency::Stepped(std::int64_t offset, std::int64_t step, bool floor) const {
    if (IsOutOfRange()) return OutOfRangeResult();
    // floor((u + offset) / step) = q + (r + offset >= step) for u = q * step + r, 0 <= r < step
    // and 0 <= offset < step, which no intermediate value can take out of the type. Towards
    // zero the offset is 0 for a negative amount.
    std::int64_t q = units_ / step;
    if (floor || units_ >= 0) {
        const FloorQuotient whole = FloorDivide(units_, step);
        q = whole.quotient + (whole.rest + offset >= step ? 1 : 0);
    }
    std::int64_t units = 0;
    if (__builtin_mul_overflow(q, step, &units)) return OutOfRangeResult();
    return FromUnits(units);
}

Currency Currency::FromDouble(double value) {
    // A double is never exactly halfway between two ten-thousandths (the halfway points
    // have a factor 5 in their denominator), so "nearest" decides every case. The fraction
    // times 10 000 is exact in long double (53 + 14 bits fit its 64-bit mantissa), so the
    // rounding judges the double's exact value; the whole part is exact in 64 bits.
    constexpr double kLimit = static_cast<double>(std::numeric_limits<std::int64_t>::max()) /
                              static_cast<double>(kUnitsPerEuro);
    if (std::isnan(value)) return Currency();
    if (value >= kLimit || value <= -kLimit) return OutOfRangeResult();
    // Within the limits the conversions to a whole number cut towards zero exactly, as
    // std::trunc would, without a call into the maths library (this runs for every amount
    // a report reads).
    const auto whole = static_cast<std::int64_t>(value);
    const double fraction = value - static_cast<double>(whole);  // exact
    // The product in double precision is the exact one rounded, and every half-integer below
    // 10 000 is a double: so unless the product reads as a half, its nearest integer is the
    // exact product's. On a half the exact product, in long double, tells the side.
    const double scaled = fraction * kUnitsPerEuro;
    auto units = static_cast<std::int64_t>(scaled);
    const double rest = scaled - static_cast<double>(units);  // exact: |scaled| < 10 000
    if (rest > 0.5)
        ++units;
    else if (rest < -0.5)
        --units;
    else if (rest == 0.5 || rest == -0.5)
        units = static_cast<std::int64_t>(
            std::nearbyintl(static_cast<long double>(fraction) * kUnitsPerEuro));
    return FromUnits(whole * kUnitsPerEuro + units);
}

Currency Currency::FromDoubleAsShown(double value) {
    constexpr double kLimitCents = static_cast<double>(std::numeric_limits<std::int64_t>::max()) /
                                   static_cast<double>(kUnitsPerCent);
    if (value == 0 || std::isnan(value)) return Currency();  // 0 the commonest amount stored
    // Below 10^12 cents the product is the exact one within 2^-13 of a cent, and a cut towards
    // zero is std::trunc's. More than 0.01 of a cent from a half, fifteen significant digits
    // move the figure by less than 0.001 of a cent and cannot change the rounding: the nearest
    // cent is the product's, the whole part or the next away from zero, without the text.
    const double cents = value * 100.0;
    if (std::fabs(cents) < 1e12) {
        const auto whole = static_cast<std::int64_t>(cents);
        const double fraction = std::fabs(cents - static_cast<double>(whole));
        if (std::fabs(fraction - 0.5) > 0.01)
            return FromCents(fraction < 0.5 ? whole : cents < 0 ? whole - 1 : whole + 1);
    }
    if (std::isinf(value)) return OutOfRangeResult();
    // Fifteen significant digits first, so that the half cent is judged on the decimal figure.
    const double scaled = QString::number(cents, 'g', 15).toDouble();
    if (scaled >= kLimitCents || scaled <= -kLimitCents) return OutOfRangeResult();
    return FromCents(std::llround(scaled));
}

Currency Currency::FromStored(double value) {
    const Currency nearest = FromDouble(value);
    if (nearest.IsOutOfRange() || nearest.IsWholeCents()) return nearest;
    const std::int64_t half = nearest.units_ < 0 ? -kUnitsPerCent / 2 : kUnitsPerCent / 2;
    std::int64_t rounded = 0;
    if (__builtin_add_overflow(nearest.units_, half, &rounded)) return nearest;
    const Currency cents(rounded / kUnitsPerCent * kUnitsPerCent);
    return cents.ToDouble() == value ? cents : nearest;
}

Currency Currency::RoundHalfUpToCent() const {
    return Stepped(kUnitsPerCent / 2, kUnitsPerCent, true);
}

Currency Currency::FloorToCent() const { return Stepped(0, kUnitsPerCent, true); }

Currency Currency::FloorToEuro() const { return Stepped(0, kUnitsPerEuro, true); }

Currency Currency::RoundHalfUpToEuro() const {
    return Stepped(kUnitsPerEuro / 2, kUnitsPerEuro, true);
}

Currency Currency::TruncateToCent() const { return Stepped(0, kUnitsPerCent, false); }

Currency Currency::RoundToShownCent() const {
    if (IsWholeCents()) return *this;  // already to the cent
    if (units_ < 0 && !IsOutOfRange()) return -(-*this).RoundToShownCent();
    return Stepped(kUnitsPerCent / 2, kUnitsPerCent, false);
}

Currency Currency::PercentOf(double rate) const {
    if (IsOutOfRange()) return OutOfRangeResult();
    return FromDouble(ToDouble() * rate / 100.0);
}

Currency Currency::DividedBy(std::int64_t divisor) const {
    if (IsOutOfRange()) return OutOfRangeResult();
    if (divisor == 0) return Currency();
    // The magnitudes divided in unsigned arithmetic, which holds the magnitude of every
    // divisor (the smallest too) and of every amount; half-to-even rounds the same on either
    // side of zero, so the sign is put back last. The quotient is at most the amount's
    // magnitude, and one more only when the divisor is 2 or more: it is always held.
    const auto magnitude = [](std::int64_t value) {
        return value < 0 ? 0ULL - static_cast<std::uint64_t>(value)
                         : static_cast<std::uint64_t>(value);
    };
    const std::uint64_t dividend = magnitude(units_);
    const std::uint64_t by = magnitude(divisor);
    std::uint64_t quotient = dividend / by;
    const std::uint64_t rest = dividend % by;
    // Beyond the half (rest > by / 2), or on it with an odd quotient, the result goes up.
    if (rest > by - rest || (rest == by - rest && quotient % 2 != 0)) ++quotient;
    const auto units = static_cast<std::int64_t>(quotient);
    return Currency((units_ < 0) != (divisor < 0) ? -units : units);
}

double RoundHalfUpToCent(double value) {
    return Currency::FromDouble(value).RoundHalfUpToCent().ToDouble();
}

}  // namespace platform
