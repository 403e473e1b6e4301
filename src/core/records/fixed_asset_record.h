// The fixed assets of a company ("ba", no year; id five digits from the counter "ba"), each
// with its whole depreciation plan of 61 rows kept as eleven parallel columns.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <tuple>

#include "core/store/archive.h"

namespace core {

inline constexpr int kPlanRows = 61;  // rows 0 to 60

// One row of a depreciation plan: element i of each plan column.
struct DepreciationPlanRow {
    std::int16_t planYear = 0;
    double planBase = 0;
    double planOrdinaryPercent = 0;
    double planAdjustmentPercent = 0;
    double planTotalPercent = 0;
    double planOrdinaryQuota = 0;
    double planAnticipatedPercent = 0;
    double planAnticipatedQuota = 0;
    double planTotalQuota = 0;
    QString planNote;
    std::int16_t planRegistered = 0;
};

struct FixedAssetRecord {
    static constexpr store::Archive kArchive = store::Archive::Assets;  // its archive
    // Indexes (the orders a read can follow; core::kIdIndex is the record id).
    static constexpr int kDescriptionIndex = 1;  // assetDescription
    template <class T>
    using Column = std::array<T, kPlanRows>;

    QString assetDescription;          // 1, indexed on 30; unique
    QString category;                  // 2
    QString assetClass;                // 3
    double depreciationRate = 0;       // 4
    QString documentRef;               // 5
    QString purchaseDate;              // 6: "dd/mm/yyyy"
    double cost = 0;                   // 7
    double alreadyDepreciated = 0;     // 8
    double amountToDepreciate = 0;     // 9
    std::int16_t planRowCount = 0;     // 10: index of the last plan row in use
    QString notes;                     // 11
    std::int16_t firstYearHalving = 0; // 12
    std::int16_t disposed = 0;         // 13
    std::int16_t manualPlan = 0;       // 14
    QString disposalDate;              // 15
    QString disposalNote;              // 16
    Column<std::int16_t> planYear{};   // 17 to 27: the plan columns
    Column<double> planBase{};
    Column<double> planOrdinaryPercent{};
    Column<double> planAdjustmentPercent{};
    Column<double> planTotalPercent{};
    Column<double> planOrdinaryQuota{};
    Column<double> planAnticipatedPercent{};
    Column<double> planAnticipatedQuota{};
    Column<double> planTotalQuota{};
    Column<QString> planNote{};
    Column<std::int16_t> planRegistered{};
    QString reservedText28;            // 28 to 33: never set
    QString reservedText29;
    QString reservedText30;
    double reservedAmount31 = 0;
    double reservedAmount32 = 0;
    double reservedAmount33 = 0;

    // Row i (0 to 60) of the plan, read from or written into the columns.
    DepreciationPlanRow PlanRow(int i) const {
        return {planYear[i],          planBase[i],          planOrdinaryPercent[i],
                planAdjustmentPercent[i], planTotalPercent[i], planOrdinaryQuota[i],
                planAnticipatedPercent[i], planAnticipatedQuota[i], planTotalQuota[i],
                planNote[i],          planRegistered[i]};
    }
    void SetPlanRow(int i, const DepreciationPlanRow& row) {
        planYear[i] = row.planYear;
        planBase[i] = row.planBase;
        planOrdinaryPercent[i] = row.planOrdinaryPercent;
        planAdjustmentPercent[i] = row.planAdjustmentPercent;
        planTotalPercent[i] = row.planTotalPercent;
        planOrdinaryQuota[i] = row.planOrdinaryQuota;
        planAnticipatedPercent[i] = row.planAnticipatedPercent;
        planAnticipatedQuota[i] = row.planAnticipatedQuota;
        planTotalQuota[i] = row.planTotalQuota;
        planNote[i] = row.planNote;
        planRegistered[i] = row.planRegistered;
    }

    static constexpr const char* kLayout =
        "X30$,$,$,#,$,$,#,#,#,%,$,%,%,%,$,$,A61%,A61#,A61#,A61#,A61#,A61#,A61#,A61#,A61#,A61$,"
        "A61%,$,$,$,#,#,#";
    static constexpr int kIdLength = 5;
    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.assetDescription, r.category, r.assetClass, r.depreciationRate,
                        r.documentRef, r.purchaseDate, r.cost, r.alreadyDepreciated,
                        r.amountToDepreciate, r.planRowCount, r.notes, r.firstYearHalving,
                        r.disposed, r.manualPlan, r.disposalDate, r.disposalNote, r.planYear,
                        r.planBase, r.planOrdinaryPercent, r.planAdjustmentPercent,
                        r.planTotalPercent, r.planOrdinaryQuota, r.planAnticipatedPercent,
                        r.planAnticipatedQuota, r.planTotalQuota, r.planNote, r.planRegistered,
                        r.reservedText28, r.reservedText29, r.reservedText30, r.reservedAmount31,
                        r.reservedAmount32, r.reservedAmount33);
    }
};

}  // namespace core
