// The accounts of "cc" as every window of the bank and cash (and the payments) reads them:
// the list in description order, the finds by description and by id, the balance rule, and
// whether an account has movements in "cx".
//
//   for (const BankAccountEntry& account : ListBankAccounts(WithCash::No)) ...
//
// Except ListBankAccounts, the calls need their archive open (core::store::OpenArchives) and
// report nothing: the caller checks the status they answer, telling a failure (anything but
// found or not found) with core::CheckStatus, never as an account that is not there.
#pragma once

#include <QString>
#include <vector>

#include "core/records/bank_records.h"
#include "core/store/finds.h"
#include "platform/currency.h"

namespace bank_cash {

// An account as the lists show it: its description and its five-digit id.
struct BankAccountEntry {
    QString description;
    QString id;
};

enum class WithCash { No, Yes };

// Opens "cc" (its opener first creates the bank archives that are missing), reads every
// account in description order and closes it. With WithCash::No the cash account "99999" is
// left out; with WithCash::Yes it stands in its place among the others. No fixed capacity.
// A failed open or read is told (and ends the list), never left for a shorter list.
std::vector<BankAccountEntry> ListBankAccounts(WithCash cash);

// The key of an account in the description index: the first 30 characters of the text.
QString DescriptionKey(const QString& text);

// Finds the account by its description (the description index, letter case ignored, first 30
// characters): the record and its id when found.
core::store::Found<core::BankAccountRecord> FindAccountByDescription(const QString& text);
// Reads the account by its id.
core::store::Found<core::BankAccountRecord> ReadAccount(const QString& id);

// The balance shown for an account: openingBalance + movementsTotal.
platform::Currency AccountBalance(const core::BankAccountRecord& account);

// Whether the account has a movement in "cx": a find on the account index.
// 0 a movement exists, 1 none; any other status is a failure.
int TestAccountMovements(const QString& accountId);

}  // namespace bank_cash
