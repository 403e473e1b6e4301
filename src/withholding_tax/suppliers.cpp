#include "withholding_tax/suppliers.h"

#include "accounts/chart_access.h"
#include "accounts/entry_check.h"
#include "core/archive_access.h"
#include "core/archives.h"

namespace withholding {

namespace {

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

QString WithholdingSupplierId(const QString& name) {
    if (name.isEmpty()) return {};
    core::ChartEntryRecord entry;
    QString id;
    const int status = core::ReadRecord(core::gChartFile, accounts::chart::kDescription,
                                        core::kReadFind, name, entry, &id);
    if (status != isam::kOk || !IsWithholdingSupplierType(entry.entryType)) return {};
    return id;
}

std::vector<SupplierItem> ListWithholdingSuppliers() {
    std::vector<SupplierItem> suppliers;
    core::ChartEntryRecord entry;
    const int status = core::ForEachRecord(
        core::gChartFile, accounts::chart::kDescription, entry, [&](const QString& id) {
            if (IsWithholdingSupplierType(entry.entryType))
                suppliers.push_back({id, entry.description});
        });
    if (status != isam::kOk) {
        core::gIsamStatus = static_cast<std::int16_t>(status);
        core::CheckIsamStatus(core::kOpRead, core::kArchiveChart, kListPosition);
    }
    return suppliers;
}

core::ChartEntryRecord ReadSupplier(const QString& id, int position, bool* found) {
    core::ChartEntryRecord entry;
    const int status =
        core::ReadRecord(core::gChartFile, accounts::chart::kId, core::kReadFind, id, entry);
    if (status != isam::kOk) {
        entry = core::ChartEntryRecord{};
        if (status != isam::kNotFound) core::CheckIsamStatus(core::kOpRead, core::kArchiveChart, position);
    }
    if (found != nullptr) *found = status == isam::kOk;
    return entry;
}

QString SupplierName(const QString& id, int position) {
    return ReadSupplier(id, position).description;
}

QString SupplierItemText(const SupplierItem& supplier) {
    return supplier.name + QString(30, QLatin1Char(' ')) + supplier.id;
}

QString ItemSupplierId(const QString& item) { return item.right(kIdLength); }

}  // namespace withholding
