// The names a report prints beside its lines, each looked up once per report: the chart's
// entries (parties and accounts) by id, and the VAT codes by code. Make one for a report and
// drop it with the report, so that a name changed meanwhile is read again by the next one.
//
//   store::NameCache names;
//   for (...) line += names.ChartName(row.customerId);           // one find per party
//   const auto& code = names.VatCode(row.vatCode);               // one find per code
//   if (code.status != isam::kOk) CheckStatus(code.status, kOpRead, kArchiveVatCodes, 803);
//
// A lookup keeps its status too: a code missing from the table answers kNotFound every time
// it is asked, without a second find.
#pragma once

#include <QString>
#include <cstddef>
#include <unordered_map>

#include "core/records/company_year_records.h"
#include "core/records/vat_code_record.h"
#include "core/store/finds.h"

namespace core::store {

class NameCache {
public:
    // The chart entry of the id (session handle of "pc").
    const Found<ChartEntryRecord>& ChartEntry(const QString& id);
    // Its description; "" when the chart lacks the id or its read failed. Without the entry
    // asked for whole before, only the description is read. The text lives as long as the cache.
    const QString& ChartName(const QString& id);
    // The VAT code's row of "civa" found by its code (the code index).
    const Found<VatCodeRecord>& VatCode(const QString& code);

    // How many finds the cache made (for tests).
    int finds() const { return finds_; }

private:
    // Ids and codes are a few characters: a plain hash of their characters costs less than
    // Qt's seeded one.
    struct KeyHash {
        std::size_t operator()(const QString& key) const noexcept;
    };
    std::unordered_map<QString, Found<ChartEntryRecord>, KeyHash> chart_;
    std::unordered_map<QString, QString, KeyHash> chartNames_;  // read alone, for ChartName
    std::unordered_map<QString, Found<VatCodeRecord>, KeyHash> codes_;
    int finds_ = 0;
};

}  // namespace core::store
