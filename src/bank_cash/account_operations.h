// The saves of the bank accounts: registration, change and deletion of an account of "cc".
// Each is one operation: the window checks what was typed, fills BankAccountData and calls
// it; the operation takes its locks, writes in one batch and answers what happened. Archive
// failures and the busy text are shown by the operation once everything is released; the
// refusals of the result (description taken, codes used up, account gone, movements) are the
// window's to show.
#pragma once

#include <QString>

namespace bank_cash {

// The fields of the account windows (text1..text9, RichTextBox1).
struct BankAccountData {
    QString description;    // text1, stored trimmed
    QString address;        // text2
    QString city;           // text3
    QString accountNumber;  // text4
    QString abiCode;        // text5
    QString cabCode;        // text6
    QString telephone;      // text7
    QString fax;            // text8 -> field 9
    QString extraLine;      // text9 -> field 8
    QString notes;          // RichTextBox1
};

// The largest code of a bank account: "99999" is the cash account.
inline constexpr int kLastBankAccountCode = 99998;

enum class AccountSaveResult {
    Saved,
    DescriptionTaken,  // another account has the description (trimmed, letter case ignored)
    CodesExhausted,    // "conto" would pass 99998
    AccountGone,       // the account being changed is no longer in "cc"
    ArchiveInUse,      // a lock stayed with another workstation: nothing written
    Failed,            // an archive failure, reported: nothing written
};

struct AccountSave {
    AccountSaveResult result = AccountSaveResult::Saved;
    QString id;  // the account's code
};

// Whether another account than `exceptId` has the description (trimmed, letter case
// ignored). Opens and closes "cc". The window's early check: a read that fails answers false,
// and the save, which checks again inside its batch, tells it.
bool AccountDescriptionTaken(const QString& description, const QString& exceptId = {});

// Draws codes from "conto" under its lock until one is free in "cc" and adds the account
// under it, movementsTotal and openingBalance 0, all in one batch over "pr" and "cc".
AccountSave RegisterAccount(const BankAccountData& data);

// Rewrites fields 1 to 10 of the account `id`, read again inside the batch (fields 11 to 17
// keep their stored values).
AccountSave ChangeAccount(const QString& id, const BankAccountData& data);

enum class AccountDeletion {
    Deleted,
    HasMovements,  // a movement of the year refers to it: nothing deleted
    NotFound,      // no account of that description: nothing deleted
    Failed,        // a read (the account's, the existence test) or the delete failed,
                   // reported: nothing deleted
};
// Deletes the account of that description when "cx" has no movement of it: the test and the
// delete in one batch over "cx" and "cc", so that no movement can arrive in between.
AccountDeletion DeleteAccount(const QString& description);

}  // namespace bank_cash
