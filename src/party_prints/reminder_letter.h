// The payment reminder letter of one customer: its open deadlines due by a cut-off date (in
// due-date order, from the deadline archive's party and due-date index) and the letter's
// lines. Every deadline taken is a row; each amount is rounded to the cent and the total is
// the sum of the rounded rows. Columns are aligned with blanks only.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "core/records/company_year_records.h"
#include "platform/currency.h"

namespace platform {
class ReportTarget;
}

namespace party_prints {

struct OpenDeadlines {
    QStringList rows;  // one row text per deadline taken
    int count = 0;
    platform::Currency total;
};

// A row: the last five characters of the document number (a number without its leading
// zeros) right-aligned at columns 6-10, the document date at 14, the amount right-aligned after
// a blank in a column that holds the widest amount of a deadline (to column 45), the due date
// after three blanks.
QString DeadlineRowText(const QString& documentNumber, const QString& documentDateKey,
                        platform::Currency amount, const QString& dueDateKey);

// The customer's deadlines without a payment date due on or before the cut-off key
// ("yyyymmdd"), from the customer deadline archive, which the caller has open. False when a
// read failed (reported; the deadlines read so far are kept).
bool CollectOpenDeadlines(const QString& customerId, const QString& cutOffKey,
                          OpenDeadlines& deadlines);

// What the user writes of the letter.
struct LetterText {
    std::array<QString, 12> body;  // the twelve body lines
    int skipLines = 0;             // blank lines at the top
    QString letterDate;            // "dd/mm/yyyy"; no date line when it reads as 0
};

// The letter's lines: the blank lines, the date, the address block at column 51, the body,
// the table of deadlines between two rules and, for more than one deadline, the total.
QStringList ReminderLetterLines(const core::ChartEntryRecord& customer,
                                const OpenDeadlines& deadlines, const LetterText& letter);

// The number a text begins with (0 when it begins with none): "15/02/2024" reads 15.
int LeadingNumber(const QString& text);

}  // namespace party_prints
