// One settlement run as a window starts it with "OK": the refusal of a ventilation without
// an amount, the computation, the store of a definitive periodic run, and the print.
//
//   const SettlementRun run = RunVatSettlement(inputs, SettlementMode::Periodic);
#pragma once

#include <QStringList>

#include "vat_codes/vat_balances.h"
#include "vat_settlement/settlement_computation.h"
#include "vat_settlement/settlement_inputs.h"

namespace vat_settlement {

struct SettlementRun {
    bool refused = false;     // "Non è stato inserito l'importo": nothing read, printed or stored
    QStringList lines;        // the printed document
    bool printed = false;     // the document went out (printed, or from the preview saved)
    bool storeAsked = false;  // a definitive periodic run
    // What the store did (NotRead when it was not attempted: the document did not go out, or
    // errors were reported).
    vat_codes::BalanceChange store = vat_codes::BalanceChange::NotRead;
};

// In order: the refusal; the computation with the hourglass; the message of a ventilation
// that could not be made; the message of the lines left out for a code not in the table; the
// print (the preview, or the printer: nothing goes out when an archive of the run could not be
// read, core::EndPrint); then, for a definitive periodic run, the store of the period's slot in
// one batch on "si" once the document went out, or else the message that the settlement was
// not stored and why (the archive that could not be read, the document that did not go out,
// archive errors reported, or lines left out).
SettlementRun RunVatSettlement(const SettlementInputs& inputs, SettlementMode mode);

// The store step of a definitive periodic run (result.storeSlot above 0): when archive errors
// were reported, lines left out for a code not in the table, or the balance passes what its
// slot holds (a total's domain, the slot named by its month, or by its quarter in a quarterly
// run), it writes nothing and says so; otherwise it rewrites the period's slot of record "1" in
// one batch on "si", the other slots keeping what they hold at that moment.
vat_codes::BalanceChange StoreSettlementBalance(const SettlementResult& result);

}  // namespace vat_settlement
