// The check of an archive that comes from outside (a restore's staged archive) against what
// the program's own saves write into an archive of its name: the library's check of layout,
// records and whole file (store::CheckArchiveLayout), each record's values within their
// domains (core/value_domains.h: amounts, totals, rates, percentages, months, dates, one-line
// texts and names). The checks run on several threads at once. Then, on the calling thread
// through the store, what ties records together: the VAT code table without a code in two
// rows (compared as the table's window compares them). Every refusal of a value names the
// record (its id), the field and the value, cut to a readable length and its control
// characters blanked (platform::ReadableName).
//
//   const ArchiveContentCheck check = CheckArchiveContent(staging + "civa", "civa");
//   if (check.status != isam::kOk) refuse(check.cause);
//   // "un importo non valido nel record 00000001, campo \"imponibile\": 1e+300"
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <string_view>
#include <vector>

#include "core/archive_catalogue.h"
#include "isam/isam.h"

namespace core {

struct ArchiveContentCheck {
    int status = 0;  // isam::kOk, kBadArchive, or a disk status
    QString cause;   // with kBadArchive: what is wrong with the values, where; "" when the
                     // archive itself is not whole or not of its layout
};

// `path` is the archive's full name without extension; `name` the name the program gives it
// ("civa", "2024ABiv"), which must be one of ArchiveKinds().
ArchiveContentCheck CheckArchiveContent(const QString& path, const QString& name);

// One row of the VAT code table: its record id and its code.
struct VatTableCode {
    QString id;
    QString code;
};

// The codes of the VAT code table at `path` (its full name without extension), in id order.
// Through the store: not on the checks' threads.
int ReadVatTableCodes(const QString& path, std::vector<VatTableCode>& codes);

// The first code held in two rows of the table's codes, as a refusal's cause naming the later
// row and the earlier: "un codice IVA ripetuto nel record 02, campo \"codice\": \" 22\" (come
// nel record 01: \"22\")"; "" when none is.
QString RepeatedVatCode(const std::vector<VatTableCode>& codes);

// The first value of a record that the check of its archive above refuses, in the words of
// that refusal ("un testo più lungo del campo nel record  17, campo 2: \"200001\""): an id
// beyond the archive's id length, an indexed text longer than its index, a value beyond its
// field's domain; "" when the check takes the record. The store's writes refuse such a record
// before the library writes it (core/store/record_calls.h): whatever a save stores, a restore
// takes.
QString RecordRefusal(const ArchiveKind& kind, std::string_view id, const isam::Record& record);

// Where a value stands, for a refusal: "nel record 00000001, campo \"imponibile\"" (a field
// without a name in the domains' table by its number: "campo 7").
QString WhereInRecord(const QString& id, const QString& field);

}  // namespace core
