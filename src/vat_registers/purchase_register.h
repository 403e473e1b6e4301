// PrintPurchaseVatRegister's model: the purchase VAT register of one month built from the
// month's "ia" lines in the order of registration date and protocol (ReadMonthLines). Each registration (the
// consecutive lines of one protocol text) is a numbered entry: its document line, its party
// line with the first row's amounts and a continuation line for each further row; an amount
// outside VAT registration, the non-deductible VAT cost of an invoice among them, is an entry
// of its own. Then the total of the amounts outside VAT and, on a page of its own, the
// summary by VAT code in three blocks: "IVA NORMALE", "IVA INDETRAIBILE" and
// "ESENTE - NON SOGGETTO".
#pragma once

#include "vat_registers/register_print_options.h"

namespace vat_registers {

// Reads the VAT code table, "ia" (opened and closed here), the suppliers' names from the
// chart of accounts and the company in use; writes nothing. Archive failures are reported
// through the archive status check as they happen.
RegisterPrintModel BuildPurchaseRegister(const RegisterPrintOptions& options);

}  // namespace vat_registers
