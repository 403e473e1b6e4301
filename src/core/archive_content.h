// The check of an archive that comes from outside (a restore's staged archive, or a backup's
// copy of an archive before it is zipped) against what the program's own saves write into an
// archive of its name: the library's check of layout, records and whole file
// (store::CheckArchiveLayout, or isam::CheckArchiveBytes of a copy held as bytes), each
// record's values within their domains (core/value_domains.h: amounts, totals, rates,
// percentages, months, dates, one-line texts and names), and what ties the records of the VAT
// code table together: no code in two rows (compared as the table's window compares them).
// The checks run on several threads at once. Every refusal of a value names the record (its
// id), the field and the value, cut to a readable length and its control characters blanked
// (platform::ReadableName), in the words the store's writes refuse a record with
// (core/record_refusal.h). The restore and the backup judge an archive by this one check.
//
//   const ArchiveContentCheck check = CheckArchiveContent(staging + "civa", "civa");
//   if (check.status != isam::kOk) refuse(check.cause);
//   // "un importo non valido nel record 00000001, campo \"imponibile\": 1e+300"
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace isam {
struct ArchiveInBytes;
}

namespace core {

struct ArchiveContentCheck {
    int status = 0;  // isam::kOk, kBadArchive, or a disk status
    QString cause;   // with kBadArchive: what is wrong with the values, where, or what stands
                     // in its database that the program does not make there (an archive the
                     // library answers isam::kNotAsMade of: core/not_as_made_text.h); "" when
                     // the archive itself is not whole or not of its layout
};

// `path` is the archive's full name without extension; `name` the name the program gives it
// ("civa", "2024ABiv"), which must be one of ArchiveKinds().
ArchiveContentCheck CheckArchiveContent(const QString& path, const QString& name);
// The same check of an archive held as bytes, under the name the program gives it.
ArchiveContentCheck CheckArchiveContent(const isam::ArchiveInBytes& archive, const QString& name);

// One row of the VAT code table: its record id and its code.
struct VatTableCode {
    QString id;
    QString code;
};

// The first code held in two rows of the table's codes, as a refusal's cause naming the later
// row and the earlier: "un codice IVA ripetuto nel record 02, campo \"codice\": \" 22\" (come
// nel record 01: \"22\")"; "" when none is.
QString RepeatedVatCode(const std::vector<VatTableCode>& codes);

}  // namespace core
