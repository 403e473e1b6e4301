// The registration list of the two registration browsers (ANN and VISREG): one fixed-column
// line for each line of one VAT register, in the register's date order.
//
//   for (const RegistrationItem& item : ReadRegistrationList(VatRegister::Sales, from, kRevision))
//       ...
//
// Each item keeps, beside its text, the registration number and the two amounts the revision
// browser chooses its window by, so nothing is read back from the text.
#pragma once

#include <QString>
#include <vector>

#include "receipts_payments/registration_save.h"

class QListWidget;

namespace receipts_payments {

struct RegistrationItem {
    QString text;
    QString number;     // eight digits
    double taxable = 0;
    double outsideVat = 0;
};

// Which browser the list is for: the revision browser lists from a start date, with a taxable
// column one character wider on purchase lines; the view lists the whole register.
enum class ListMember { Revision, View };

// The heading above the list of `vatRegister` for `member`.
QString RegistrationHeading(VatRegister vatRegister, ListMember member);
// The heading the browsers show before a register is chosen.
QString OpeningHeading();

// The list line of one register line. `partyName` stands in the description column for a line
// with a party; `taxableWidth` is the design's width of the taxable column, 10 or 11. Each
// amount column is grown to hold the widest amount a register line takes, so that the columns
// stay aligned whatever the figures; the headings' captions move with them. The registration
// number stays last.
QString RegistrationLineText(VatRegister vatRegister, const RegisterLine& line,
                             const QString& description, int taxableWidth);

// The items of the register's lines dated on or after `startKey` (yyyymmdd; "" for all), in
// date order. Nothing on a register that cannot be opened (its opener reports it), nor when a
// line or a party's name could not be read (told once the read is over, status check 5 at
// 24048 or 24049): no shorter list to take for the whole.
std::vector<RegistrationItem> ReadRegistrationList(VatRegister vatRegister, const QString& startKey,
                                                   ListMember member);

// Fills the list widget with the items (emptied first, painted once at the end).
void ShowRegistrationList(QListWidget* list, const std::vector<RegistrationItem>& items);

}  // namespace receipts_payments
