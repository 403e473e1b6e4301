// PrintSalesVatRegister's model: the sales VAT register of one month built from the month's
// "iv" lines in the order of their date-and-number key (ReadMonthLines). Each document (the
// consecutive lines of one invoice-number text) is a numbered entry: its document line, its party line with
// the first row's amounts and a continuation line for each further row; an amount outside
// VAT registration is an entry of its own. Then the total of the amounts outside VAT and the
// "T O T A L I" summary by VAT code.
#pragma once

#include "vat_registers/register_print_options.h"

namespace vat_registers {

// Reads the VAT code table, "iv" (opened and closed here), the customers' names from the
// chart of accounts and the company in use; writes nothing. Archive failures are reported
// through the archive status check as they happen.
RegisterPrintModel BuildSalesRegister(const RegisterPrintOptions& options);

}  // namespace vat_registers
