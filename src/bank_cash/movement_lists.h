// What the views, prints and the cancellation list read from "cx": the movements of one
// account or of all accounts in date order with their running balance, the lines of the
// cancellation list and of the accounts' situation. Reading only; each call opens and closes
// the archives it reads. A read that fails is told (read, with its archive and position) and
// ends the list: never a shorter list, a lower balance or an empty name left untold. A print's
// watch drops the paper of such a list.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/currency.h"

namespace bank_cash {

struct MovementRow {
    QString id;
    QString accountId;
    QString dateKey;
    QString description;
    double debit = 0;
    double credit = 0;
    platform::Currency balance;  // the running balance after this movement
    QString reference;           // the account's description (all-accounts lists only)

    QString Date() const;  // "dd/mm/yyyy"
};

// Where the lists' reads of the movements tell a failure, unless given another position.
inline constexpr int kMovementListPosition = 1166;

// Which movements: one account (its id) or all accounts (accountId empty), up to toKey
// included ("yyyymmdd"; empty: no limit). The balance runs from 0 over every movement read,
// also those dated before fromKey, which are not listed.
struct MovementSelection {
    QString accountId;
    QString fromKey;
    QString toKey;
    bool references = false;  // fill MovementRow::reference from "cc"
    // Where a failed read of "cx" (and, with references, of "cc": the position after it) is
    // told.
    int readPosition = kMovementListPosition;
};

std::vector<MovementRow> SelectMovements(const MovementSelection& selection);

// The id of the account of that description ("" when none, or when it could not be read, which
// is told at `readPosition`): the first 30 characters, letter case ignored.
QString AccountIdOf(const QString& description, int readPosition = kMovementListPosition + 1);

// The lines of the cancellation list from the date key on, in date order: date, blank,
// description to 41, debit and credit right-aligned after a blank in columns that hold the
// widest figure a movement stores (blanks when zero), 8 blanks, the id, which is always the
// last 8 characters. CancellationLineLength() characters up to the id.
QStringList CancellationLines(const QString& fromKey);
QString CancellationLine(const MovementRow& row);
int CancellationLineLength();
// The heading of those lines in the same columns: "Data", "Descrizione", and "Dare" and
// "Avere" ending where their amounts end.
QString CancellationHeading();

// The lines of the accounts' situation: each bank account (description to 31, balance
// right-aligned in SituationAmountWidth()), the rule and the bank total, an empty line, the
// cash account, the rule and the grand total, an empty line.
QStringList SituationLines();
// The balance column: as wide as the widest figure the money type holds, so that every
// balance and total shows whole and the columns stay aligned.
qsizetype SituationAmountWidth();

}  // namespace bank_cash
