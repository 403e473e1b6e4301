// The deadline that the payment registration proposes for the unpaid difference of a
// payment. It fills these six globals, then shows REGSCA2 as a modal window, which opens
// with them as its fields.
#pragma once

#include <QString>

namespace deadlines {

extern QString gNewDeadlinePartyType;  // "c" customers, "f" suppliers
extern QString gNewDeadlineParty;      // the party's accounts::chart description
extern double gNewDeadlineAmount;      // the difference, above 0
extern QString gNewDeadlineDocNumber;  // the ticked deadline's document number, or "0"
extern QString gNewDeadlineDocDate;    // its document date "dd/mm/yyyy", or ""
extern QString gNewDeadlineDueDate;    // its due date "dd/mm/yyyy", or ""

}  // namespace deadlines
