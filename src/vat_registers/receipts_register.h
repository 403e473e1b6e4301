// PrintReceiptsVatRegister's model: the receipts VAT register of one month built from the
// month's "ic" lines in date order (ReadMonthLines), one printed line per archive line (day and month,
// description, taxable amount, rate, VAT, total, the code's description, amount outside
// VAT); then the total of the amounts outside VAT and the "T O T A L I" summary by VAT code
// with its "Totale" column, on a new page when the list left less room than the summary
// needs. The receipts register has no progressive and no definitive print.
#pragma once

#include "vat_registers/register_print_options.h"

namespace vat_registers {

// Reads the VAT code table, "ic" (opened and closed here) and the company in use; writes
// nothing. Archive failures are reported through the archive status check as they happen.
RegisterPrintModel BuildReceiptsRegister(const RegisterPrintOptions& options);

}  // namespace vat_registers
