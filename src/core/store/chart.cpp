/*
 * Looks up chart entries by description and type and registers new ones; RegisterEntry leaves
 * drawing and retrying to AddUnderDrawnKey.
 */
#include "core/store/chart.h"

#include "core/store/drawn_keys.h"

namespace core::store {

Found<ChartEntryRecord> FindEntry(const QString& description, const char* type) {
    return FindEntry(description, {type});
}

Found<ChartEntryRecord> FindEntry(const QString& description, std::initializer_list<const char*> types) {
    Found<ChartEntryRecord> found = Find<ChartEntryRecord>(ChartEntryRecord::kDescriptionIndex, description);
    // A read that failed keeps its status, so the caller can tell it from kNotFound.
    if (!found) return found;
    for (const char* type : types) {
        if (found->entryType == QLatin1String(type)) return found;
    }
    // Nothing of the other type's entry goes with the answer.
    return Found<ChartEntryRecord>{};
}

QString RegisterEntry(ChartEntryRecord& entry, const StorePositions& at) {
    const bool master = entry.entryType == QLatin1String(ChartEntryRecord::kMasterType);
    const Added added = AddUnderDrawnKey(
        {kChartCounter, KeyForm::FiveDigits, at}, entry, [master](ChartEntryRecord& e, const QString& id) {
            // Runs before each add, so a retry rebuilds the codes: master 00017 gets 0001700000,
            // entry 00018 under it 0001700018.
            if (master) e.masterNumber = id;
            e.fullCode = e.masterNumber + (master ? QStringLiteral("00000") : id);
        });
    // Tests the report, not the status: an add can succeed after a failed counter read or write.
    return added.failureReported ? QString() : added.id;
}

}  // namespace core::store
