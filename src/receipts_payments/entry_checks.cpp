/*
 * Looks up a chart account by its typed description, answering an empty text without reading the
 * chart.
 */
#include "receipts_payments/entry_checks.h"

#include "accounts/chart_access.h"
#include "core/store/chart.h"

namespace receipts_payments {

core::store::Found<core::ChartEntryRecord> FindAccount(const QString& text) {
    if (text.isEmpty()) return {};
    return core::store::FindEntry(text, accounts::chart::kAccount);
}

}  // namespace receipts_payments
