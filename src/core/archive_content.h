// The check of an archive that comes from outside (a restore's staged archive) against what
// the program's own saves write into an archive of its name: the library's check of layout,
// records and whole file (isam::CheckArchiveLayout), with the program's rules for the values
// (isam::ContentRules): every amount and other number finite and within what the program's
// amount fields take, never NaN; the dates the program stores, days that exist; the names the
// lists and headings show, without direction overrides (as the fields blank them); and a VAT
// code table without a code in two rows (compared as the table's window compares them).
//
//   const ArchiveContentCheck check = CheckArchiveContent(staging + "civa", "civa");
//   if (check.status != isam::kOk) refuse(check.cause);  // "codice IVA 22 ripetuto"
#pragma once

#include <QString>

namespace core {

// The bounds of every number a restored archive may hold: those of the amount fields.
inline constexpr double kLowestAmount = -9'999'999'999.0;
inline constexpr double kHighestAmount = 99'999'999'999.0;

struct ArchiveContentCheck {
    int status = 0;  // isam::kOk, kBadArchive, or a disk status
    QString cause;   // with kBadArchive: what is wrong with the values, "" when the archive
                     // itself is not whole or not of its layout
};

// `path` is the archive's full name without extension; `name` the name the program gives it
// ("civa", "2024ABiv"), which must be one of ArchiveKinds().
ArchiveContentCheck CheckArchiveContent(const QString& path, const QString& name);

}  // namespace core
