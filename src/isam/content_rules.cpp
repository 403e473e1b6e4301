/*
 * Judges one stored column at a time against a text form or a number range and answers the first
 * fault found. The constructor of FieldRules spreads the list of rules into one form per field, so
 * that Breaks finds a field's form by index. Breaks decodes arrays through ReadValue but takes
 * single values straight from the statement. Texts then go through TextFault, which settles the
 * encoding before it looks at characters.
 */
#include "isam/content_rules.h"

#include <cmath>
#include <string>

#include "isam/statement.h"
#include "isam/value_codec.h"

namespace isam::detail {
namespace {

// An empty text passes too, so the callers check the length first.
bool Digits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Expects text that passed Digits; the callers give two or four characters, so the int cannot
// overflow.
int Number(std::string_view digits) {
    int n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
}

// The table lets February have 29 days, and the last line takes that day back in common years:
// 29/02/2000 passes, 29/02/1900 fails (a multiple of 100 but not of 400).
bool DayExists(int day, int month, int year) {
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month != 2 || day <= 28 || leap;
}

// U+202A to U+202E and U+2066 to U+2069, as UTF-8: E2 80 AA..AE, E2 81 A6..A9.
bool HoldsDirectionControl(std::string_view text) {
    // The 2 is added to i because size() - 2 would wrap around for a text shorter than two bytes.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) != 0xE2) continue;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        const auto third = static_cast<unsigned char>(text[i + 2]);
        if ((second == 0x80 && third >= 0xAA && third <= 0xAE) ||
            (second == 0x81 && third >= 0xA6 && third <= 0xA9)) {
            return true;
        }
    }
    return false;
}

bool DateInForm(std::string_view text, TextForm form) {
    switch (form) {
        case TextForm::Free:
        case TextForm::Line:
            return true;
        case TextForm::DisplayDate:
            // An untouched input mask counts as no date, like an empty text.
            if (text.empty() || text == "__/__/____") return true;
            return text.size() == 10 && text[2] == '/' && text[5] == '/' &&
                   Digits(text.substr(0, 2)) && Digits(text.substr(3, 2)) &&
                   Digits(text.substr(6, 4)) &&
                   DayExists(Number(text.substr(0, 2)), Number(text.substr(3, 2)),
                             Number(text.substr(6, 4)));
        case TextForm::DateKey:
            if (text.empty()) return true;
            // Year first: "20240229" is split into day 29, month 2, year 2024.
            return text.size() == 8 && Digits(text) &&
                   DayExists(Number(text.substr(6, 2)), Number(text.substr(4, 2)),
                             Number(text.substr(0, 4)));
    }
    return false;
}

ContentFault TextFault(std::string_view text, TextForm form) {
    if (!ValidUtf8(text)) return ContentFault::Text;
    if (form == TextForm::Line && HoldsDirectionControl(text)) return ContentFault::Direction;
    return DateInForm(text, form) ? ContentFault::None : ContentFault::Date;
}

}  // namespace

bool ValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        // Stray continuation bytes, C0, C1 and leads above F4 match no branch and fail. The
        // narrowed second-byte ranges catch the rest: E0 80 80 is overlong and fails because 80 is
        // below A0.
        if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead == 0xE0) length = 3, low = 0xA0;
        else if (lead == 0xED) length = 3, high = 0x9F;  // no surrogates
        else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
        else if (lead == 0xF0) length = 4, low = 0x90;
        else if (lead == 0xF4) length = 4, high = 0x8F;  // nothing above U+10FFFF
        else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
        else return false;
        // The length is tested first, so a sequence cut off at the end is never read past it.
        if (i + length > size || bytes[i + 1] < low || bytes[i + 1] > high) return false;
        for (std::size_t k = 2; k < length; ++k) {
            if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF) return false;
        }
        i += length;
    }
    return true;
}

// Keeps a pointer and a reference to its arguments, so both must outlive this object.
FieldRules::FieldRules(const ContentRules* rules, const std::vector<FieldSpec>& fields)
    : rules_(rules), fields_(fields), forms_(fields.size(), TextForm::Free) {
    if (rules_ == nullptr) return;
    // Entries for fields outside the layout are skipped, and a later entry for the same field
    // wins.
    for (const auto& [field, form] : rules_->texts) {
        if (field >= 1 && static_cast<std::size_t>(field) <= forms_.size()) {
            forms_[static_cast<std::size_t>(field) - 1] = form;
        }
    }
}

ContentFault FieldRules::Breaks(sqlite3_stmt* stmt, int column, int field) const {
    const FieldSpec& spec = fields_[static_cast<std::size_t>(field) - 1];
    const TextForm form = forms_[static_cast<std::size_t>(field) - 1];
    // Dereferences rules_, so it is called only where rules_ is known not to be null.
    const auto number = [&](double value) {
        return std::isfinite(value) && value >= rules_->lowest && value <= rules_->highest
                   ? ContentFault::None
                   : ContentFault::Number;
    };
    if (spec.arrayLength > 0) {
        // Text arrays are read even without rules, since their encoding is always checked.
        if (spec.type != FieldType::Text && (spec.type != FieldType::Double || rules_ == nullptr)) {
            return ContentFault::None;
        }
        Value value;
        if (!ReadValue(stmt, column, spec, value)) return ContentFault::Text;
        if (const auto* texts = std::get_if<std::vector<std::string>>(&value)) {
            for (const std::string& text : *texts) {
                if (const ContentFault fault = TextFault(text, form); fault != ContentFault::None) return fault;
            }
        } else if (const auto* numbers = std::get_if<std::vector<double>>(&value)) {
            for (double element : *numbers) {
                if (number(element) != ContentFault::None) return ContentFault::Number;
            }
        }
        return ContentFault::None;
    }
    switch (spec.type) {
        case FieldType::Text: {
            return TextFault(ColumnText(stmt, column), form);
        }
        case FieldType::Double:
            if (rules_ == nullptr) return ContentFault::None;
            // SQLite converts NULL to 0.0, which could fall within the range, so NULL is refused
            // before the conversion.
            return sqlite3_column_type(stmt, column) == SQLITE_NULL
                       ? ContentFault::Number
                       : number(sqlite3_column_double(stmt, column));
        case FieldType::Int16:
        case FieldType::Int32:
            return ContentFault::None;
    }
    return ContentFault::None;
}

}  // namespace isam::detail
