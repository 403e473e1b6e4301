#include "account_reports/registers.h"

#include <algorithm>
#include <array>

#include "core/dates.h"
#include "core/utf8_text.h"

namespace account_reports {

namespace store = core::store;

namespace {

// Whether a date key lies in the range. Against ends of digits alone folding changes nothing
// (a letter is above every digit either way), so the key is compared with them as it is.
bool Contains(const store::KeyRange& range, QStringView key) {
    const auto digits = [](const QString& end) {
        return std::all_of(end.cbegin(), end.cend(),
                           [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    };
    if (digits(range.from) && digits(range.last)) {
        return (range.from.isEmpty() || key.compare(range.from) >= 0) &&
               (range.last.isEmpty() || key.left(range.last.size()).compare(range.last) <= 0);
    }
    const QString text = key.toString();
    return !range.Before(text) && !range.After(text);
}

}  // namespace

QString LineDateKey(VatRegister vatRegister, const store::RegisterLine& line) {
    return vatRegister == VatRegister::Receipts ? line.dateKey : core::DateToKey(line.registrationDate);
}

bool LineInRange(VatRegister vatRegister, const store::RegisterLine& line,
                 const store::KeyRange& range) {
    if (vatRegister == VatRegister::Receipts) return Contains(range, line.dateKey);
    std::array<QChar, 8> key;
    return Contains(range, core::DateToKeyView(line.registrationDate, key));
}

namespace {

template <class Line>
platform::Currency Amount(const Line& line) {
    return platform::Currency::FromDouble(line.taxable) + platform::Currency::FromDouble(line.outsideVat);
}

}  // namespace

platform::Currency LineAmount(const store::RegisterLine& line) { return Amount(line); }
platform::Currency LineAmount(const store::LineRow& line) { return Amount(line); }

void LineDays::Take(QStringView key) {
    // The key's text is a copy, so that the line's own text is not held beyond the line.
    if (!known_ || key != QStringView(key_) || key.isNull() != key_.isNull()) {
        key_ = key.toString();
        inRange_ = Contains(range_, key);
        known_ = true;
    }
}

bool LineDays::InRange(const store::RegisterLine& line) {
    std::array<QChar, 8> buffer;
    Take(vatRegister_ == VatRegister::Receipts
             ? QStringView(line.dateKey)
             : core::DateToKeyView(line.registrationDate, buffer));
    return inRange_;
}

bool LineDays::InRange(const store::LineRow& line) {
    const bool receipt = vatRegister_ == VatRegister::Receipts;
    const std::string_view date = receipt ? line.dateKey : line.registrationDate;
    if (!bytesKnown_ || date != bytes_) {
        bytes_.assign(date);
        bytesKnown_ = true;
        const QString text = core::TextOf(date);
        std::array<QChar, 8> buffer;
        Take(receipt ? QStringView(text) : core::DateToKeyView(text, buffer));
    }
    return inRange_;
}

}  // namespace account_reports
