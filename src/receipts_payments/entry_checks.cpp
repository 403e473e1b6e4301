#include "receipts_payments/entry_checks.h"

#include "accounts/chart_access.h"
#include "core/store/chart.h"

namespace receipts_payments {

std::optional<QString> FindAccount(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    const auto account = core::store::FindEntry(text, accounts::chart::kAccount);
    if (!account) return std::nullopt;
    return account.id;
}

}  // namespace receipts_payments
