// The test a field that names a chart entry makes when it is left: its text must be exactly the
// description of an entry of a type it takes. A refused text is told in the field's own word,
// after the beep: "Fornitore non trovato" when no entry has the description, and with the type
// of the entry that has it otherwise ("Fornitore non trovato: la descrizione è di un cliente").
//
//   if (!CheckEntryDescription(Text5->text(), MatchSet::Of({chart::kSupplier}), chart::kSupplier))
//       focus_->SendBack(Text5);
#pragma once

#include <QString>

#include "accounts/match_set.h"

namespace accounts {

// The word of an entry type: "cliente", "fornitore", "conto", "mastro", "agente"; "" for
// another.
QString EntryTypeWord(const QString& entryType);

// The refusal's text for a field whose entries are of `fieldType`; `foundType` is the type of
// the entry that has the description, "" when none has it.
QString EntryRefusalText(const QString& fieldType, const QString& foundType);

// True when an entry has exactly `text` as its description and its type is `wanted`. Otherwise
// refuses it (beep and message, style 48, title "Errore") and answers false: the caller puts
// the focus back. An empty text is the caller's to accept or not.
bool CheckEntryDescription(const QString& text, const MatchSet& wanted, const QString& fieldType);

}  // namespace accounts
