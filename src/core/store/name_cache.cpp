/*
 * Finds chart entries once per id and keeps the outcome, failures included, in two maps: whole
 * entries, and descriptions alone. ChartName consults the whole entries first, but ChartEntry does
 * not look at the descriptions, so an id asked by name and then whole is found twice.
 */
#include "core/store/name_cache.h"

#include <utility>

#include "core/archive_status.h"

namespace core::store {

void NameCache::ReportChartRead(int status) const {
    if (chartReadPosition_ != 0 && status != isam::kOk && status != isam::kNotFound)
        CheckStatus(status, kOpRead, kArchiveChart, chartReadPosition_);
}

const Found<ChartEntryRecord>& NameCache::ChartEntry(const QString& id) {
    auto it = chart_.find(id);
    if (it == chart_.end()) {
        ++finds_;
        // A later insertion may rehash the map but never moves its elements, so references already
        // handed out stay valid.
        it = chart_.emplace(id, FindId<ChartEntryRecord>(id)).first;
        ReportChartRead(it->second.status);
    }
    return it->second;
}

std::size_t NameCache::KeyHash::operator()(QStringView key) const noexcept {
    // FNV-1a over the UTF-16 code units.
    std::size_t hash = 14695981039346656037ull;
    for (const QChar c : key) hash = (hash ^ c.unicode()) * 1099511628211ull;
    return hash;
}

const QString& NameCache::ChartName(QStringView id) {
    static const QString kNone;
    if (!chart_.empty()) {
        if (const auto whole = chart_.find(id); whole != chart_.end())
            return whole->second ? whole->second->description : kNone;
    }
    auto it = chartNames_.find(id);
    if (it == chartNames_.end()) {
        ++finds_;
        static const auto kDescription = FieldsOf(&ChartEntryRecord::description);
        QString key = id.toString();
        const Found<ChartEntryRecord> entry = FindId<ChartEntryRecord>(key, kDescription);
        ReportChartRead(entry.status);
        // A failed find is kept as an empty name, so it is neither repeated nor reported again.
        it = chartNames_.emplace(std::move(key), entry ? entry->description : QString()).first;
    }
    return it->second;
}

}  // namespace core::store
