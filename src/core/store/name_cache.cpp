#include "core/store/name_cache.h"

namespace core::store {

const Found<ChartEntryRecord>& NameCache::ChartEntry(const QString& id) {
    auto it = chart_.find(id);
    if (it == chart_.end()) {
        ++finds_;
        it = chart_.emplace(id, FindId<ChartEntryRecord>(id)).first;
    }
    return it->second;
}

QString NameCache::ChartName(const QString& id) {
    if (!chart_.empty()) {
        if (const auto whole = chart_.find(id); whole != chart_.end())
            return whole->second ? whole->second->description : QString();
    }
    auto it = chartNames_.find(id);
    if (it == chartNames_.end()) {
        ++finds_;
        static const auto kDescription = FieldsOf(&ChartEntryRecord::description);
        const Found<ChartEntryRecord> entry = FindId<ChartEntryRecord>(id, kDescription);
        it = chartNames_.emplace(id, entry ? entry->description : QString()).first;
    }
    return it->second;
}

const Found<VatCodeRecord>& NameCache::VatCode(const QString& code) {
    auto it = codes_.find(code);
    if (it == codes_.end()) {
        ++finds_;
        it = codes_.emplace(code, Find<VatCodeRecord>(VatCodeRecord::kCodeIndex, code)).first;
    }
    return it->second;
}

}  // namespace core::store
