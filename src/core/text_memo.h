// What a computation makes of a text, kept for the first texts met: a report's lines repeat a
// few texts (a register's VAT codes), each worked out once and then found in a short list.
//
//   core::TextMemo<RowSet> rows;
//   const RowSet set = rows.Of(line.vatCode, [&] { return MatchRows(line.vatCode); });
//
// Texts beyond the first kKept (a damaged register's) are worked out again each time.
//
// Kept for the settlements and registers' totals by code, where each line would otherwise
// compare its code with every row of the code table: report_bench's settlement of a month runs
// at 1.45-1.49 times raw SQLite with it and 1.56-1.58 without (bench/RESULTS.md), raw SQLite
// looking each code up once too.
#pragma once

#include <QString>
#include <cstddef>
#include <utility>
#include <vector>

namespace core {

template <class V>
class TextMemo {
public:
    template <class Make>
    V Of(const QString& text, Make&& make) {
        for (const auto& [kept, value] : values_) {
            if (kept == text) return value;
        }
        V value = make();
        if (values_.size() < kKept) values_.emplace_back(text, value);
        return value;
    }

private:
    static constexpr std::size_t kKept = 64;
    std::vector<std::pair<QString, V>> values_;
};

}  // namespace core
