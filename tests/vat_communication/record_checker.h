// An independent reader of the telematic file: from the field tables of each record type
// (first, last, source, conversion) it works out every byte a record must hold for the
// declarant page and the lists, and reports each difference, and the rules across records
// (sizes, order, record "9" equal to record "0" but its first byte).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "vat_communication/communication_lists.h"
#include "vat_communication/declarant_page.h"

// Every problem found; empty when the file is right.
QStringList CheckTelematicFile(const QByteArray& file, const vat_communication::DeclarantPage& page,
                               const vat_communication::CommunicationLists& lists);
