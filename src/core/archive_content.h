// The check of an archive that comes from outside (a restore's staged archive) against what
// the program's own saves write into an archive of its name: the library's check of layout,
// records and whole file (store::CheckArchiveLayout), each record's values within their
// domains (core/value_domains.h: amounts, totals, rates, percentages, months, dates, one-line
// texts and names). The checks run on several threads at once. Then, on the calling thread
// through the store, what ties records together: the VAT code table without a code in two
// rows (compared as the table's window compares them). Every refusal of a value names the
// record (its id), the field and the value, cut to a readable length and its control
// characters blanked (platform::ReadableName), in the words the store's writes refuse a record
// with (core/record_refusal.h).
//
//   const ArchiveContentCheck check = CheckArchiveContent(staging + "civa", "civa");
//   if (check.status != isam::kOk) refuse(check.cause);
//   // "un importo non valido nel record 00000001, campo \"imponibile\": 1e+300"
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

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

}  // namespace core
