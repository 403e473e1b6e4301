// The printed settlement: its lines, built from the inputs and the computation's result, in
// the order of the document (heading, purchases, sales, receipts or ventilation, summary,
// interest, the lines left out of the totals, closing and notes), with no page breaks of its own. The run prints them
// (settlement_run.h).
#pragma once

#include <QStringList>

#include "vat_settlement/settlement_computation.h"
#include "vat_settlement/settlement_inputs.h"

namespace vat_settlement {

QStringList SettlementLines(const SettlementInputs& inputs, const SettlementResult& result,
                            SettlementMode mode);

}  // namespace vat_settlement
