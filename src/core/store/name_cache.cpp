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
    const Found<ChartEntryRecord>& entry = ChartEntry(id);
    return entry ? entry->description : QString();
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
