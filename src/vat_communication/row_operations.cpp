/*
 * Walks the rows from 1, removing the first selected one or setting the payment mode of all
 * selected ones.
 */
#include "vat_communication/row_operations.h"

namespace vat_communication {

bool DeleteSelectedRow(TransactionList& list) {
    for (int r = 1; r <= list.RowCount(); ++r)
        if (list.Row(r).selected) {
            // Returning at once leaves other selected rows in the list.
            list.RemoveRow(r);
            return true;
        }
    return false;
}

void SetSelectedRowsPaymentMode(ListId id, TransactionList& list, int mode) {
    list.Suspend();
    for (int r = 1; r <= list.RowCount(); ++r)
        if (list.Row(r).selected) list.SetCell(r, Facts(id).modeCell, kPaymentModes.at(mode));
    list.Resume();
}

}  // namespace vat_communication
