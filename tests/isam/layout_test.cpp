// Layout strings and the folding of index keys.
#include <gtest/gtest.h>

#include "isam/isam.h"

namespace isam {
namespace {

// A layout string with the exact fields, in order, that it must parse to; in each FieldSpec a 0
// means no index length or no array length.
struct LayoutCase {
    const char* layout;
    std::vector<FieldSpec> fields;
};

// Compares position by position, so order counts; the size check comes first to keep b[i] in
// range.
bool Same(const std::vector<FieldSpec>& a, const std::vector<FieldSpec>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].type != b[i].type || a[i].indexLength != b[i].indexLength ||
            a[i].arrayLength != b[i].arrayLength) {
            return false;
        }
    }
    return true;
}

TEST(ParseLayout, AcceptsTheLayoutsOfTheArchives) {
    using T = FieldType;
    // Commas may be left out between bare types, so "##" is two doubles. The x prefix works in
    // either case: "X30$,A61%" gives a text indexed to 30, then an array of 61 Int16.
    const std::vector<LayoutCase> cases = {
        {"$", {{T::Text, 0, 0}}},
        {"&,$", {{T::Int32, 0, 0}, {T::Text, 0, 0}}},
        {"x30$,$,#,%", {{T::Text, 30, 0}, {T::Text, 0, 0}, {T::Double, 0, 0}, {T::Int16, 0, 0}}},
        {"X30$,A61%", {{T::Text, 30, 0}, {T::Int16, 0, 61}}},
        {"$,A13#", {{T::Text, 0, 0}, {T::Double, 0, 13}}},
        {"A61$", {{T::Text, 0, 61}}},
        {"#############", std::vector<FieldSpec>(13, {T::Double, 0, 0})},
        {"x5$,##,&", {{T::Text, 5, 0}, {T::Double, 0, 0}, {T::Double, 0, 0}, {T::Int32, 0, 0}}},
    };
    for (const auto& c : cases) {
        std::vector<FieldSpec> fields;
        EXPECT_TRUE(ParseLayout(c.layout, fields)) << c.layout;
        EXPECT_TRUE(Same(fields, c.fields)) << c.layout;
    }
    std::vector<FieldSpec> asset;
    EXPECT_TRUE(ParseLayout("X30$,$,$,#,$,$,#,#,#,%,$,%,%,%,$,$,A61%,A61#,A61#,A61#,A61#,A61#,"
                            "A61#,A61#,A61#,A61$,A61%,$,$,$,#,#,#",
                            asset));
    EXPECT_EQ(asset.size(), 33u);
}

TEST(ParseLayout, RefusesWhatDoesNotParse) {
    // Refused here are empty items, zero or overflowing lengths, a prefix without a type, doubled
    // prefixes, x on a double, a lowercase a, and a type run on after a prefixed one.
    for (const char* layout :
         {"", ",", "$,", ",$", "$,,#", "x$", "x0$", "A0#", "x30", "A13", "y5$", "$ ,#", " $",
          "x5#", "x5A3$", "A3x5$", "x5x6$", "A2A3#", "x5$$", "A3##", "x99999999999$", "x-5$",
          "$;DROP TABLE records", "a3#", "$\n#"}) {
        // Starts with one default field, so the emptiness check below proves that a failed parse
        // clears the output.
        std::vector<FieldSpec> fields{{}};
        EXPECT_FALSE(ParseLayout(layout, fields)) << '"' << layout << '"';
        EXPECT_TRUE(fields.empty()) << layout;
    }
}

TEST(FoldKey, FoldsLatinCapitalsOnly) {
    // × and ÷ lie 0x20 apart, like À and à, so a plain shift over the whole range would corrupt ×.
    // Ā stays as it is, though a capital.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ROSSI Mario", "rossi mario"},
        {"ÈRRE", "èrre"},
        {"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ", "àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ"},
        {"×ß÷ÿ", "×ß÷ÿ"},  // no capitals among them
        {"ŒŠŽŸĀ", "œšžÿā"},
        {"€ 1.234,56 Ω", "€ 1.234,56 Ω"},
        {"\xC3", "\xC3"},  // a lone lead byte is kept
        {"", ""},
    };
    for (const auto& [text, folded] : cases) EXPECT_EQ(FoldKey(text), folded) << text;
}

}  // namespace
}  // namespace isam
