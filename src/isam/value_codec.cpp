/*
 * Converts field values between the Value variant and SQLite columns. Scalars are bound and read
 * directly, while arrays pass through JSON text that EncodeArray writes and ArrayReader parses.
 * ReadValue accepts an array of another length and fits it to the field, whereas StoredAsWritten
 * uses the same reader but insists on the exact count. VariantIndex and the switch in BindValue
 * both depend on the order of Value's alternatives, so they have to change together. Nothing is
 * kept between calls: bound text stays in the caller's memory.
 */
#include "isam/value_codec.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "isam/statement.h"

namespace isam::detail {
namespace {

// The scalars take indexes 0 to 3 and the arrays 4 to 7 in the same order: an Int16 array gives 2
// + 4 = 6, the case BindValue encodes as 16-bit integers. A further scalar type would move the
// offset of 4 here and the cases there.
std::size_t VariantIndex(const FieldSpec& field) {
    std::size_t base = 0;
    switch (field.type) {
        case FieldType::Text: base = 0; break;
        case FieldType::Double: base = 1; break;
        case FieldType::Int16: base = 2; break;
        case FieldType::Int32: base = 3; break;
    }
    return field.arrayLength > 0 ? base + 4 : base;
}

void AppendDouble(double value, std::string& out) {
    if (std::isnan(value)) {
        out += "NaN";
    } else if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
    } else {
        char buffer[32];
        // Without a precision, to_chars gives the shortest form that reads back to the same
        // double, at most 24 characters, so the buffer suffices and ec needs no test. It writes no
        // terminating zero, hence the append up to `end`.
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, end);
    }
}

// Escapes just what JSON requires: quote, backslash and control characters. The cast to unsigned
// matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and pass for a
// control character.
void AppendText(const std::string& text, std::string& out) {
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned char>(c));
            out += buffer;
        } else {
            out += c;
        }
    }
    out += '"';
}

template <typename T>
void EncodeArray(const std::vector<T>& items, std::string& out) {
    // Assigns instead of appending, so a scratch string used for an earlier array starts afresh.
    out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        if constexpr (std::is_same_v<T, std::string>) {
            AppendText(items[i], out);
        } else if constexpr (std::is_same_v<T, double>) {
            AppendDouble(items[i], out);
        } else {
            out += std::to_string(items[i]);
        }
    }
    out += ']';
}

// A small reader of the JSON arrays written above.
class ArrayReader {
public:
    explicit ArrayReader(std::string_view text) : text_(text) {}

    // Leaves exactly `length` elements after a successful parse, while count() tells how many the
    // text had. With length 3, "[1,2]" gives 1, 2, 0 and count 2; "[1,2,3,4]" gives 1, 2, 3 and
    // count 4. On false the items may be partly filled. The position is not reset, so a reader
    // serves for one Read.
    template <typename T>
    bool Read(std::vector<T>& items, std::size_t length) {
        items.assign(length, T{});
        count_ = 0;
        SkipBlanks();
        if (!Eat('[')) return false;
        SkipBlanks();
        // The empty array is settled here because the loop demands an element on each turn; that
        // is also why "[1,]" fails.
        if (Eat(']')) return AtEnd();
        for (std::size_t i = 0;; ++i) {
            T item{};
            SkipBlanks();
            if (!ReadItem(item)) return false;
            ++count_;
            // Elements beyond the length are still parsed, so that their syntax is checked and
            // they are counted.
            if (i < length) items[i] = std::move(item);
            SkipBlanks();
            if (Eat(']')) return AtEnd();
            if (!Eat(',')) return false;
        }
    }

    // The number of elements the last Read found.
    std::size_t count() const { return count_; }

private:
    bool ReadItem(std::string& item) {
        if (!Eat('"')) return false;
        // An escape is consumed together with its backslash, so an escaped quote does not end the
        // loop. A text that runs out before the closing quote fails at the last Eat.
        while (pos_ < text_.size() && text_[pos_] != '"') {
            char c = text_[pos_++];
            if (c != '\\') {
                item += c;
                continue;
            }
            if (pos_ >= text_.size()) return false;
            c = text_[pos_++];
            switch (c) {
                case 'n': item += '\n'; break;
                case 't': item += '\t'; break;
                case 'r': item += '\r'; break;
                case 'b': item += '\b'; break;
                case 'f': item += '\f'; break;
                case 'u': {
                    unsigned code = 0;
                    if (pos_ + 4 > text_.size()) return false;
                    auto [end, ec] = std::from_chars(text_.data() + pos_,
                                                     text_.data() + pos_ + 4, code, 16);
                    // from_chars stops at the first character that is no hex digit, so "12g4"
                    // parses as 0x12; comparing `end` rejects it.
                    if (ec != std::errc() || end != text_.data() + pos_ + 4) return false;
                    pos_ += 4;
                    AppendCodePoint(code, item);
                    break;
                }
                // A quote or backslash escaped by AppendText stands for itself, as does JSON's
                // escaped slash.
                default: item += c; break;
            }
        }
        return Eat('"');
    }

    bool ReadItem(double& item) {
        for (auto [word, value] : {std::pair<std::string_view, double>{"NaN", NAN},
                                   {"Infinity", INFINITY},
                                   {"-Infinity", -INFINITY},
                                   {"null", NAN}}) {
            // The position never passes the end of the text, so substr gives an empty view there
            // and does not throw. "null" is accepted as NaN although AppendDouble writes "NaN".
            if (text_.substr(pos_, word.size()) == word) {
                pos_ += word.size();
                item = value;
                return true;
            }
        }
        return Number(item);
    }

    // Integers go through double, which holds every 32-bit integer exactly; "1e3" therefore reads
    // as 1000. The range is tested before the cast because converting a double outside T's range
    // is undefined.
    template <typename T>
    bool ReadItem(T& item) {
        double value = 0;
        // NaN has to be refused here: it compares false with both limits and would pass the range
        // test below.
        if (!Number(value) || !std::isfinite(value)) return false;
        if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
            return false;
        }
        item = static_cast<T>(value);
        return true;
    }

    // Takes the longest number at the position and moves only on success. What follows is left to
    // Read: in "[12x]" the number is 12, and the x then fails as neither comma nor bracket.
    bool Number(double& value) {
        const char* begin = text_.data() + pos_;
        auto [end, ec] = std::from_chars(begin, text_.data() + text_.size(), value);
        if (ec != std::errc()) return false;
        pos_ += static_cast<std::size_t>(end - begin);
        return true;
    }

    // Four hex digits reach at most 0xFFFF, so three bytes are enough. For example 0xE9 becomes
    // 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
    static void AppendCodePoint(unsigned code, std::string& out) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    void SkipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' ||
                                       text_[pos_] == '\t' || text_[pos_] == '\r')) {
            ++pos_;
        }
    }
    bool Eat(char c) {
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    bool AtEnd() {
        SkipBlanks();
        return pos_ == text_.size();
    }

    // A view, not a copy: the column's text must stay valid until Read returns.
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t count_ = 0;
};

// NULL gives `length` empty elements, so a double array becomes zeros, where a scalar double
// column would give NaN. The items are built aside, and a text that does not parse leaves `value`
// as it was.
template <typename T>
bool ReadArray(sqlite3_stmt* stmt, int column, std::size_t length, Value& value) {
    std::vector<T> items;
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL) {
        items.assign(length, T{});
    } else if (!ArrayReader(ColumnText(stmt, column)).Read(items, length)) {
        return false;
    }
    value = std::move(items);
    return true;
}

// A JSON array of exactly `length` elements that read as T.
template <typename T>
bool WholeArray(sqlite3_stmt* stmt, int column, std::size_t length) {
    ArrayReader reader(ColumnText(stmt, column));
    std::vector<T> items;
    return reader.Read(items, length) && reader.count() == length;
}

}  // namespace

const char* ColumnType(const FieldSpec& field) {
    if (field.arrayLength > 0) return "TEXT";
    switch (field.type) {
        case FieldType::Text: return "TEXT";
        case FieldType::Double: return "REAL";
        default: return "INTEGER";
    }
}

bool Matches(const FieldSpec& field, const Value& value) {
    if (value.index() != VariantIndex(field)) return false;
    if (field.arrayLength == 0) return true;
    const auto length = static_cast<std::size_t>(field.arrayLength);
    return std::visit(
        [length](const auto& v) {
            // visit compiles this for every alternative, scalars included, and those have no
            // size(). The index test above means that only the vectors get here at run time.
            if constexpr (requires { v.size(); v.front(); }) {
                return v.size() == length;
            } else {
                return false;
            }
        },
        value);
}

// SQLITE_STATIC makes SQLite keep the pointer without copying, so both `value` and `scratch` must
// stay unchanged until the statement has run. Two array parameters of one statement need a scratch
// string each, as the second encoding would overwrite the first.
int BindValue(sqlite3_stmt* stmt, int index, const Value& value, std::string& scratch) {
    switch (value.index()) {
        case 0: {
            const auto& text = std::get<std::string>(value);
            return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC,
                                       SQLITE_UTF8);
        }
        case 1: return sqlite3_bind_double(stmt, index, std::get<double>(value));
        case 2: return sqlite3_bind_int(stmt, index, std::get<std::int16_t>(value));
        case 3: return sqlite3_bind_int(stmt, index, std::get<std::int32_t>(value));
        case 4: EncodeArray(std::get<std::vector<std::string>>(value), scratch); break;
        case 5: EncodeArray(std::get<std::vector<double>>(value), scratch); break;
        case 6: EncodeArray(std::get<std::vector<std::int16_t>>(value), scratch); break;
        default: EncodeArray(std::get<std::vector<std::int32_t>>(value), scratch); break;
    }
    return sqlite3_bind_text64(stmt, index, scratch.data(), scratch.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

void AssignColumnText(sqlite3_stmt* stmt, int column, std::string& text) {
    // A scan reads many columns that hold what the row before held (a month, a code).
    const std::string_view stored = ColumnText(stmt, column);
    if (text != stored) text.assign(stored);
}

bool StoredAsWritten(sqlite3_stmt* stmt, int column, const FieldSpec& field) {
    // The type is asked before the text is read, since SQLite leaves it undefined once a column
    // access has converted the value.
    const int type = sqlite3_column_type(stmt, column);
    if (field.arrayLength > 0) {
        if (type != SQLITE_TEXT) return false;
        const auto length = static_cast<std::size_t>(field.arrayLength);
        switch (field.type) {
            case FieldType::Text:
                return WholeArray<std::string>(stmt, column, length);
            case FieldType::Double:
                return WholeArray<double>(stmt, column, length);
            case FieldType::Int16:
                return WholeArray<std::int16_t>(stmt, column, length);
            case FieldType::Int32:
                return WholeArray<std::int32_t>(stmt, column, length);
        }
    }
    switch (field.type) {
        case FieldType::Text:
            return type == SQLITE_TEXT;
        case FieldType::Double:
            return type == SQLITE_FLOAT || type == SQLITE_NULL;  // NULL: NaN
        case FieldType::Int16:
        case FieldType::Int32:
            break;
    }
    if (type != SQLITE_INTEGER) return false;
    // Read as 64 bits so that the range test sees the stored number: sqlite3_column_int would cut
    // 4294967297 down to 1, which fits.
    const sqlite3_int64 value = sqlite3_column_int64(stmt, column);
    return field.type == FieldType::Int16 ? value >= std::numeric_limits<std::int16_t>::min() &&
                                                value <= std::numeric_limits<std::int16_t>::max()
                                          : value >= std::numeric_limits<std::int32_t>::min() &&
                                                value <= std::numeric_limits<std::int32_t>::max();
}

Value EmptyValue(const FieldSpec& field) {
    const auto length = static_cast<std::size_t>(field.arrayLength);
    switch (field.type) {
        case FieldType::Text:
            return field.arrayLength > 0 ? Value(std::vector<std::string>(length)) : Value(std::string());
        case FieldType::Double:
            return field.arrayLength > 0 ? Value(std::vector<double>(length)) : Value(0.0);
        case FieldType::Int16:
            // The explicit type selects the 16-bit alternative; a plain 0 is an int, and Matches
            // would refuse the result.
            return field.arrayLength > 0 ? Value(std::vector<std::int16_t>(length))
                                         : Value(std::int16_t{0});
        case FieldType::Int32: break;
    }
    return field.arrayLength > 0 ? Value(std::vector<std::int32_t>(length)) : Value(std::int32_t{0});
}

// Only arrays can answer false. Scalars take SQLite's own conversions, with type and range left to
// StoredAsWritten.
bool ReadValue(sqlite3_stmt* stmt, int column, const FieldSpec& field, Value& value) {
    if (field.arrayLength > 0) {
        const auto length = static_cast<std::size_t>(field.arrayLength);
        switch (field.type) {
            case FieldType::Text: return ReadArray<std::string>(stmt, column, length, value);
            case FieldType::Double: return ReadArray<double>(stmt, column, length, value);
            case FieldType::Int16: return ReadArray<std::int16_t>(stmt, column, length, value);
            case FieldType::Int32: return ReadArray<std::int32_t>(stmt, column, length, value);
        }
    }
    switch (field.type) {
        case FieldType::Text:
            if (auto* text = std::get_if<std::string>(&value)) {
                AssignColumnText(stmt, column, *text);  // keeps the string's memory
            } else {
                value = std::string(ColumnText(stmt, column));
            }
            break;
        case FieldType::Double:
            // NULL needs its own test because sqlite3_column_double returns 0.0 for it.
            value = sqlite3_column_type(stmt, column) == SQLITE_NULL
                        ? std::numeric_limits<double>::quiet_NaN()
                        : sqlite3_column_double(stmt, column);
            break;
        case FieldType::Int16:
            value = static_cast<std::int16_t>(sqlite3_column_int(stmt, column));
            break;
        case FieldType::Int32:
            value = static_cast<std::int32_t>(sqlite3_column_int64(stmt, column));
            break;
    }
    return true;
}

}  // namespace isam::detail
