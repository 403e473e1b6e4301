#include "receipts_payments/entry_checks.h"

#include "accounts/chart_access.h"
#include "core/archive_access.h"
#include "core/archives.h"

namespace receipts {

std::optional<QString> FindAccount(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    QString id;
    if (accounts::chart::FindByDescription(text, &id) != 0 ||
        core::gChartEntryReadBuffer.entryType != QLatin1String(accounts::chart::kAccount))
        return std::nullopt;
    return id;
}

std::optional<core::VatCodeRecord> FindVatCode(const QString& code) {
    core::VatCodeRecord row;
    if (code.isEmpty() ||
        core::ReadRecord(core::gVatCodeFile, 1, core::kReadFind, code, row) != 0)
        return std::nullopt;
    return row;
}

}  // namespace receipts
