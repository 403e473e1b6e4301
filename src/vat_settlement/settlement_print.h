// The printed settlement: its lines, built from the inputs and the computation's result, in
// the order of the document (heading, purchases, sales, receipts or ventilation, summary,
// interest, closing and notes), and their print through the preview window's print control,
// with no page breaks of its own.
#pragma once

#include <QStringList>

#include "vat_settlement/settlement_computation.h"
#include "vat_settlement/settlement_inputs.h"

namespace vat_settlement {

QStringList SettlementLines(const SettlementInputs& inputs, const SettlementResult& result,
                            SettlementMode mode);

// Starts the document with the page set-up, writes the lines, ends it (the preview, or the
// printer). Answers whether the document went out; a definitive settlement's print (one that
// stores its balance) counts only once its pages came out of a system printer.
bool PrintSettlementLines(const QStringList& lines, bool preview, bool definitive);

}  // namespace vat_settlement
