// The test a field that names a chart entry makes when it is left: its text must be exactly the
// description of an entry of a type it takes. A refused text is told in the field's own word,
// after the beep: "Fornitore non trovato" when no entry has the description, and with the type
// of the entry that has it otherwise ("Fornitore non trovato: la descrizione è di un cliente").
// A chart that could not be read is told as such, never refused.
//
//   if (!CheckEntryDescription(Text5->text(), MatchSet::Of({chart::kSupplier}), chart::kSupplier))
//       focus_->SendBack(Text5);
#pragma once

#include <QString>

#include "accounts/match_set.h"
#include "core/store/finds.h"

namespace accounts {

// The word of an entry type: "cliente", "fornitore", "conto", "mastro", "agente"; "" for
// another.
QString EntryTypeWord(const QString& entryType);

// The refusal's text for a field whose entries are of `fieldType`; `foundType` is the type of
// the entry that has the description, "" when none has it.
QString EntryRefusalText(const QString& fieldType, const QString& foundType);

// `value` true when an entry has exactly `text` as its description and its type is `wanted`.
// Otherwise, when the chart was read, refuses it (beep and message, style 48, title "Errore")
// and answers false: the caller puts the focus back. A chart that could not be read (another
// workstation's save holding it past the bound, a disk error) is neither: it is told as the
// status check tells it (operation 5, archive 1, `position`: "L'archivio 2026ABpc è in uso su
// un'altra postazione: riprovare tra qualche istante.") and answers failed(), and the caller
// leaves the focus where it goes. An empty text is the caller's to accept or not.
//
//   const auto check = CheckEntryDescription(Text5->text(), wanted, chart::kSupplier, 235);
//   if (!check.value && !check.failed()) focus_->SendBack(Text5);
core::store::Answer<bool> CheckEntryDescription(const QString& text, const MatchSet& wanted,
                                                const QString& fieldType, int position);
// The same answering only whether the text was accepted: false after a refusal, and after a
// chart that could not be read (told at kEntryCheckReadPosition, never as "non trovato").
bool CheckEntryDescription(const QString& text, const MatchSet& wanted, const QString& fieldType);
inline constexpr int kEntryCheckReadPosition = 24021;

}  // namespace accounts
