/*
 * Reads the chart entries that can be withholding suppliers, by name, by id or as a whole list,
 * and turns a supplier into a combo item and back into its id. The two accepted types are named
 * separately in the type test, the name check and the lookup by name, so a change of types has to
 * reach all three.
 */
#include "withholding_tax/suppliers.h"

#include "accounts/chart_access.h"
#include "accounts/entry_check.h"
#include "core/archive_status.h"
#include "core/store/chart.h"
#include "core/store/range_scan.h"

namespace withholding_tax {

namespace {

namespace store = core::store;
using core::ChartEntryRecord;

constexpr int kListPosition = 8860;
constexpr int kIdLength = 5;

}  // namespace

bool IsWithholdingSupplierType(const QString& entryType) {
    return entryType == QLatin1String(accounts::chart::kSupplier) ||
           entryType == QLatin1String(accounts::chart::kAgent);
}

bool CheckWithholdingSupplier(const QString& name) {
    return accounts::CheckEntryDescription(
        name, accounts::MatchSet::Of({accounts::chart::kSupplier, accounts::chart::kAgent}),
        QString::fromLatin1(accounts::chart::kSupplier));
}

store::Found<ChartEntryRecord> FindWithholdingSupplier(const QString& name) {
    // An empty name is answered without reading the chart.
    if (name.isEmpty()) return {};
    return store::FindEntry(name, {accounts::chart::kSupplier, accounts::chart::kAgent});
}

std::vector<SupplierItem> ListWithholdingSuppliers() {
    std::vector<SupplierItem> suppliers;
    const int status = store::ForEachInOrder<ChartEntryRecord>(
        ChartEntryRecord::kDescriptionIndex, [&](const ChartEntryRecord& entry, const QString& id) {
            // The scan goes through the whole chart in description order, so filtering here keeps
            // that order.
            if (IsWithholdingSupplierType(entry.entryType))
                suppliers.push_back({id, entry.description});
        });
    core::CheckStatus(status, core::kOpRead, core::kArchiveChart, kListPosition);
    return suppliers;
}

core::ChartEntryRecord ReadSupplier(const QString& id, int position, bool* found) {
    const auto entry = store::FindId<ChartEntryRecord>(id);
    if (entry.failed()) core::CheckStatus(entry.status, core::kOpRead, core::kArchiveChart, position);
    if (found != nullptr) *found = static_cast<bool>(entry);
    return entry ? *entry : ChartEntryRecord{};
}

QString SupplierName(const QString& id, int position, store::NameCache& names) {
    // A lookup answered from the cache leaves this count unchanged. Comparing it afterwards tells
    // a fresh failure from a remembered one, which would otherwise be reported again for every row
    // of the same supplier.
    const int finds = names.finds();
    const auto& entry = names.ChartEntry(id);
    if (entry.failed() && names.finds() > finds)  // a failure is told at its find, once
        core::CheckStatus(entry.status, core::kOpRead, core::kArchiveChart, position);
    return entry ? entry->description : QString();
}

QString SupplierItemText(const SupplierItem& supplier) {
    return supplier.name + QString(30, QLatin1Char(' ')) + supplier.id;
}

// Cutting from the right works whatever the name contains, but relies on ids of exactly five
// characters: an id "123" would come back with two blanks before it.
QString ItemSupplierId(const QString& item) { return item.right(kIdLength); }

}  // namespace withholding_tax
