// The withholding-tax entries ("ra", id eight digits from "mra") and the forecast budget
// ("bp", id the chart entry's five-digit id) of a company and year.
#pragma once

#include <QString>
#include <array>
#include <tuple>

#include "core/store/archive.h"

namespace core {

struct WithholdingTaxRecord {
    static constexpr store::Archive kArchive = store::Archive::Withholding;  // its archive
    // Indexes (the orders a read can follow; core::kIdIndex is the record id).
    static constexpr int kEntryDateIndex = 1;  // entryDate
    static constexpr int kSupplierIndex = 2;  // supplierId
    static constexpr int kSupplierDateKeyIndex = 3;  // supplierDateKey: supplier and entry date
    QString entryDate;            // 1, indexed on 8: date key
    QString supplierId;           // 2, indexed on 5
    QString supplierDateKey;      // 3, indexed on 13: supplierId + entryDate
    double taxableAmount = 0;     // 4: subject to withholding
    double notSubjectAmount = 0;  // 5
    double withholdingRate = 0;   // 6: percent
    double withheldAmount = 0;    // 7
    double paidAmount = 0;        // 8
    QString reason;               // 9: "Causale"
    double reserved10 = 0;
    QString reserved11;
    QString reserved12;
    QString reserved13;
    double reserved14 = 0;
    double reserved15 = 0;
    double reserved16 = 0;
    double reserved17 = 0;

    static constexpr const char* kLayout = "x8$,x5$,x13$,#,#,#,#,#,$,#,$,$,$,#,#,#,#";
    static constexpr int kIdLength = 8;
    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.entryDate, r.supplierId, r.supplierDateKey, r.taxableAmount,
                        r.notSubjectAmount, r.withholdingRate, r.withheldAmount, r.paidAmount,
                        r.reason, r.reserved10, r.reserved11, r.reserved12, r.reserved13,
                        r.reserved14, r.reserved15, r.reserved16, r.reserved17);
    }
};

struct ForecastBudgetRecord {
    static constexpr store::Archive kArchive = store::Archive::ForecastBudget;  // its archive
    QString chartEntryId;                   // 1: the same as the record id
    std::array<double, 13> monthlyAmounts{};  // 2: element m (1 to 12) is month m; 0 unused

    static constexpr const char* kLayout = "$,A13#";
    static constexpr int kIdLength = 5;
    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.chartEntryId, r.monthlyAmounts);
    }
};

}  // namespace core
