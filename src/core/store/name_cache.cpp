#include "core/store/name_cache.h"

#include <cstddef>
#include <tuple>
#include <utility>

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
        it = chartNames_.emplace(id, ReadChartName(id)).first;
    }
    return it->second;
}

QString NameCache::ReadChartName(const QString& id) {
    static const auto kDescription = FieldsOf(&ChartEntryRecord::description);
    static const int kDescriptionNumber = records::FieldNumber(&ChartEntryRecord::description);
    constexpr std::size_t kFieldCount =
        std::tuple_size_v<decltype(ChartEntryRecord::Tie(std::declval<ChartEntryRecord&>()))>;
    const int status = core::detail::GetRawFields(SessionHandle<ChartEntryRecord>(), kIdIndex,
                                                  kReadFind, id, kDescription.numbers(), nameRead_);
    if (status != isam::kOk) return {};
    QString name;
    if (nameRead_.record.size() != kFieldCount ||
        !records::detail::FromValue(nameRead_.record[kDescriptionNumber - 1], name)) {
        gIsamStatus = isam::kBadRecord;
        return {};
    }
    return name;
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
