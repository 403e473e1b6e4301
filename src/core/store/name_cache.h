// The names a report prints beside its lines, each looked up once per report: the chart's
// entries (parties and accounts) by id. Make one for a report and drop it with the report, so
// that a name changed meanwhile is read again by the next one. (A VAT code is found in the
// report's read of the code table, by the one rule of a code: vat_codes/vat_code_lookup.h.)
//
//   store::NameCache names;
//   for (...) line += names.ChartName(row.customerId);           // one find per party
//   const auto& entry = names.ChartEntry(row.accountId);
//   if (entry.failed()) CheckStatus(entry.status, kOpRead, kArchiveChart, 803);
//
// A lookup keeps its status too: an id missing from the chart answers kNotFound every time it
// is asked, without a second find. A report's cache made with a position reports a chart
// entry that could not be read (not one the chart lacks) there, at its one lookup:
//
//   store::NameCache names(1234);
//   line += names.ChartName(row.customerId);   // a failed read told at 1234, the name ""
#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <functional>
#include <unordered_map>

#include "core/records/company_year_records.h"
#include "core/store/finds.h"

namespace core::store {

class NameCache {
public:
    NameCache() = default;
    // Chart reads that fail reported at `chartReadPosition` (read, archive "pc").
    explicit NameCache(int chartReadPosition) : chartReadPosition_(chartReadPosition) {}

    // The chart entry of the id (session handle of "pc").
    const Found<ChartEntryRecord>& ChartEntry(const QString& id);
    // Its description; "" when the chart lacks the id or its read failed. Without the entry
    // asked for whole before, only the description is read. The text lives as long as the cache.
    // A view of the id is looked up as it is: a text is made of it only for a new id.
    const QString& ChartName(QStringView id);
    const QString& ChartName(const QString& id) { return ChartName(QStringView(id)); }

    // How many finds the cache made (for tests).
    int finds() const { return finds_; }

private:
    // Ids and codes are a few characters: a plain hash of their characters costs less than
    // Qt's seeded one. Keys are found by a view of their characters too (transparent).
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(QStringView key) const noexcept;
    };
    template <class V>
    using ByKey = std::unordered_map<QString, V, KeyHash, std::equal_to<>>;
    ByKey<Found<ChartEntryRecord>> chart_;
    ByKey<QString> chartNames_;  // read alone, for ChartName
    int finds_ = 0;
    int chartReadPosition_ = 0;  // 0: failed chart reads are the caller's to report

    // Reports a failed chart read at the cache's position, when it has one.
    void ReportChartRead(int status) const;
};

}  // namespace core::store
