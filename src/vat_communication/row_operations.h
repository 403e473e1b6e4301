// The row buttons under the lists: removing the first selected row and giving the selected
// rows another payment mode. The question before a removal belongs to the window.
#pragma once

#include "vat_communication/communication_lists.h"

namespace vat_communication {

// Removes the selected row nearest the top; false when no row is selected.
bool DeleteSelectedRow(TransactionList& list);

// Writes the mode (kPaymentModes index 1 or 2) into the payment-mode cell of every selected row.
void SetSelectedRowsPaymentMode(ListId id, TransactionList& list, int mode);

}  // namespace vat_communication
