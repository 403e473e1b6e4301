// The transfer of the open deadlines of the previous year into the current one (TRAPA),
// once per company and year: every customer and supplier deadline of the previous year's
// "sd" and "sf" that has no payment date is copied, in id order, under a new id of the
// current year's counter ("scaclird", "scafornrd"), and the company-year record "1" of the
// current "ct" gets "n" in deadlinesTransferred.
//
// It is one save: under the locks "scaclird" then "scafornrd", one batch over the current
// "sd", "sf", "pr" and "ct", the marker read and set inside it, so that two workstations
// cannot both copy. A previous "sd" or "sf" that does not exist counts as empty. Any other
// failure (opening or reading a previous archive, a counter, an add, the marker) rolls the
// whole batch back and is reported at its position: no deadline is copied, the counters stay
// as they were, and the marker stays unset, so that the transfer can run again.
#pragma once

#include <QString>

namespace deadlines {

enum class TransferResult {
    Transferred,
    NoPreviousYear,  // the previous year's "ct" does not open: nothing done
    AlreadyDone,     // the marker is set: nothing done
    NotSaved,        // a counter is locked at another workstation: told, nothing done
    Failed,          // an archive failure, reported: nothing done
};

struct TransferCount {
    int customers = 0;
    int suppliers = 0;
};

// previousYear: four digits. The number of deadlines copied into *count.
TransferResult TransferOpenDeadlines(const QString& previousYear, TransferCount* count = nullptr);

// "Trasferimento non effettuato: nessuna scadenza è stata copiata"
QString TransferFailedText();

}  // namespace deadlines
