// What the user is told of an archive whose database is not as the program makes it
// (isam::kNotAsMade, isam/not_as_made.h): what stands there - a trigger, a view, an index or a
// table that another program added, or one of the archive's own made otherwise or missing -
// named, that the program does not use the archive, and that "Ricostruzione indici" makes it
// anew with all its records. The restore and the backup refuse such an archive with the same
// words for what stands there. Every name is quoted readable (platform::ReadableName).
//
//   "L'archivio 2026ABia è stato modificato fuori dal programma, con un trigger "pulisci" che
//    il programma non crea: ..."
#pragma once

#include <QString>

#include "isam/not_as_made.h"

namespace core {

// What stands in the archive, as a refusal's cause tells it: "un trigger \"pulisci\" che il
// programma non crea", "la tabella \"records\" diversa da come la crea il programma",
// "l'indice \"records_k1\" mancante".
QString SchemaObjectText(const isam::NotAsMade& found);
// The message of an archive refused at its open, with what to do.
QString NotAsMadeText(const isam::NotAsMade& found);
// Shows the message of this thread's last kNotAsMade (style 16, title "Errore").
void ShowNotAsMade();

}  // namespace core
