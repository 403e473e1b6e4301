// The movement prints: the movements of one account (STAMOVCC) or of all accounts
// (STAMOVCA, optionally with each movement's account) between two dates, with the running
// balance, into the print control. One writer for both, with the table of their differences:
//
//                      one account            all accounts         all, with references
//   second heading     "Data: " date, 20      46 blanks and        as without
//                      blanks, the account    "MOVIMENTI CASSA"
//   rule line          94 U+00AF              94                   122
//   reference          no                     no                   "  " and the account
//   zero balance       nothing                nothing              blanks
//
// The debit and credit columns are as wide as the widest total of the value table, the
// balance as the widest figure of the money type, each with a blank before it, so that every
// figure prints whole and in line; the description takes what the rule leaves (15 characters,
// 11 with references) and a longer one goes on, in its column, on the lines under it.
//
// The page: the five heading lines, then movement lines; the line counter starts at 5 and,
// once a line takes it above the lines per page, a rule line closes the page, a new page
// starts with the heading, and the counter is 5 again. No totals and no closing rule after
// the last line.
#pragma once

#include <QString>

#include "bank_cash/movement_lists.h"

namespace platform {
class ReportTarget;
}

namespace bank_cash {

enum class MovementPrintKind { Account, Cash, CashWithReferences };

// The widths of a print's columns, in characters. The figures keep the columns the page has
// always had (MovementPrintColumns), and a figure wider than its column widens it; the
// description then narrows by as much, so that the line stays within the rule.
struct MovementColumns {
    int debit = 0;
    int credit = 0;
    int balance = 0;
    int description = 0;  // 0: the usual columns of the print's kind
};

struct MovementPrint {
    MovementPrintKind kind = MovementPrintKind::Account;
    QString accountText;  // the account as chosen (Account: the heading shows 30 characters)
    QString today;        // "dd/mm/yyyy"
    QString companyName;
    int linesPerPage = 65;
    MovementColumns columns;  // set by WriteMovementReport from the rows it prints
};

// The columns that hold every figure of `rows`.
MovementColumns MovementPrintColumns(MovementPrintKind kind, const std::vector<MovementRow>& rows);

QString MovementPrintRule(MovementPrintKind kind);
QStringList MovementPrintHeading(const MovementPrint& print);
// A movement's lines: the first with its date, amounts and balance, then the rest of a
// description longer than its column, under it.
QStringList MovementPrintLines(const MovementPrint& print, const MovementRow& row);

// Writes the heading and the rows, with the page breaks, into the started document.
void WriteMovementReport(platform::ReportTarget& control, MovementPrint print,
                         const std::vector<MovementRow>& rows);

}  // namespace bank_cash
