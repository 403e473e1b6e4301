// The deadline that the payment registration proposes for the unpaid difference of a
// payment: the value it hands to REGSCA2, which opens with it as its fields.
//
//   main_window::ShowModal("REGSCA2", NewDeadlineProposal{DeadlineSide::Customers, party,
//                                                         Currency::FromCents(4000)});
#pragma once

#include <QString>

#include "deadlines/deadline_access.h"
#include "platform/currency.h"

namespace deadlines {

struct NewDeadlineProposal {
    DeadlineSide side = DeadlineSide::Customers;
    QString party;                                 // the party's chart description
    platform::Currency amount;                     // the difference, above 0 and within a
                                                   // deadline's domain, exact
    QString documentNumber = QStringLiteral("0");  // the paid deadline's document number
    QString documentDate;                          // its document date "dd/mm/yyyy", or ""
    QString dueDate;                               // its due date "dd/mm/yyyy", or ""
};

}  // namespace deadlines
