// Parsing of layout strings.
//
// Grammar: fields separated by commas; each item is an optional prefix followed by type
// characters. Prefixes: "x"/"X" + N (index on the first N characters; text fields only) and
// "A" + N (fixed array of N elements), at most one of each and not both. Type characters:
// "$" text, "#" double, "%" 16-bit, "&" 32-bit. An item without a prefix may be a run of
// type characters ("#############" is thirteen doubles). No blanks, no empty items.
#include <charconv>

#include "isam/isam.h"

namespace isam {
namespace {

constexpr int kMaxIndexLength = 4096;
constexpr int kMaxArrayLength = 100000;

bool TypeOf(char c, FieldType& type) {
    switch (c) {
        case '$': type = FieldType::Text; return true;
        case '#': type = FieldType::Double; return true;
        case '%': type = FieldType::Int16; return true;
        case '&': type = FieldType::Int32; return true;
        default: return false;
    }
}

// Reads the number after a prefix letter at item[pos]; advances pos.
bool ReadCount(std::string_view item, std::size_t& pos, int limit, int& value) {
    const char* begin = item.data() + pos;
    const char* end = item.data() + item.size();
    if (begin == end || *begin < '0' || *begin > '9') return false;
    auto [next, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || value <= 0 || value > limit) return false;
    pos += static_cast<std::size_t>(next - begin);
    return true;
}

bool ParseItem(std::string_view item, std::vector<FieldSpec>& fields) {
    FieldSpec spec;
    std::size_t pos = 0;
    bool prefixed = false;
    while (pos < item.size() && (item[pos] == 'x' || item[pos] == 'X' || item[pos] == 'A')) {
        const bool index = item[pos] != 'A';
        int& target = index ? spec.indexLength : spec.arrayLength;
        if (target != 0) return false;
        ++pos;
        if (!ReadCount(item, pos, index ? kMaxIndexLength : kMaxArrayLength, target)) return false;
        prefixed = true;
    }
    const std::size_t runStart = pos;
    for (; pos < item.size(); ++pos) {
        FieldSpec field = spec;
        if (!TypeOf(item[pos], field.type)) return false;
        fields.push_back(field);
    }
    const std::size_t run = pos - runStart;
    if (run == 0 || (prefixed && run != 1)) return false;
    if (spec.indexLength > 0 && (spec.arrayLength > 0 || fields.back().type != FieldType::Text)) {
        return false;
    }
    return true;
}

}  // namespace

bool ParseLayout(const std::string& layout, std::vector<FieldSpec>& fields) {
    fields.clear();
    std::string_view rest = layout;
    while (true) {
        const std::size_t comma = rest.find(',');
        if (!ParseItem(rest.substr(0, comma), fields)) {
            fields.clear();
            return false;
        }
        if (comma == std::string_view::npos) return true;
        rest.remove_prefix(comma + 1);
    }
}

}  // namespace isam
