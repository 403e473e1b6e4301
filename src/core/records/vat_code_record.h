// One of the 25 rows of the common VAT code table "civa" (ids "0", "01" to "24").
#pragma once

#include <QString>
#include <cstdint>
#include <tuple>

#include "core/store/archive.h"

namespace core {

inline constexpr int kVatCodeRows = 25;

struct VatCodeRecord {
    static constexpr store::Archive kArchive = store::Archive::VatCodes;  // its archive
    // Indexes (the orders a read can follow; core::kIdIndex is the record id).
    static constexpr int kCodeIndex = 1;  // code
    QString code;                             // 1, indexed on 2; empty in a free row
    double rate = 0;                          // 2: percent
    std::int16_t nonDeductiblePercent = 0;    // 3: 100 non-deductible, 0 otherwise
    std::int16_t reserved = 0;                // 4
    QString description;                      // 5

    static constexpr const char* kLayout = "x2$,#,%,%,$";
    static constexpr int kIdLength = 2;
    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.code, r.rate, r.nonDeductiblePercent, r.reserved, r.description);
    }
};

// The one rule of a code, kept here for every reader: the table's window refuses a code typed
// in two rows by it, and a register line's code and a code typed at entry are found in the table
// by it (vat_codes/vat_code_lookup.h).
//
// Whether a code is the empty code: nothing but blanks. A line with it is a line outside VAT,
// a row of the table with it a free row, whatever blanks it holds ("", " ", "  ").
inline bool IsEmptyVatCode(QStringView code) { return code.trimmed().isEmpty(); }

// Whether two VAT codes are one code: equal once trimmed, letter case aside, `a` not the empty
// code.
inline bool SameVatCode(const QString& a, const QString& b) {
    const QStringView code = QStringView(a).trimmed();
    return !IsEmptyVatCode(code) &&
           code.compare(QStringView(b).trimmed(), Qt::CaseInsensitive) == 0;
}

// The record id of row i (0 to 24): "0", then "01" to "24".
inline QString VatCodeRowId(int row) {
    return row == 0 ? QStringLiteral("0") : QString::number(row).rightJustified(2, '0');
}

}  // namespace core
