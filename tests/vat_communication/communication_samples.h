// Sample communications for the tests: declarant pages and lists with rows of every kind.
#pragma once

#include "vat_communication/communication_lists.h"
#include "vat_communication/declarant_page.h"

namespace samples {

vat_communication::DeclarantPage LegalPerson();
vat_communication::DeclarantPage NaturalPerson();
// The page with an intermediary and its commitment.
vat_communication::DeclarantPage WithIntermediary(vat_communication::DeclarantPage page);

// All six lists with rows: "&", accents, "€", 16-character numbers, empty dates, every
// payment mode, both kinds and both variations.
vat_communication::CommunicationLists FullLists();

// A row of `list` with the cells given from cell 1 on.
void AddRow(vat_communication::CommunicationLists& lists, vat_communication::ListId list,
            const QString& text, const QStringList& cells, const QString& partyCode = {});

}  // namespace samples
