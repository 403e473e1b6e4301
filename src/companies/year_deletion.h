// The deletion of one accounting year of a company other than the company in use; after
// its last year, also the company's fixed-asset archive and its slot in the company list.
//
// Made of many removals, the deletion is finished by the user's next one whatever instant a
// kill or a failure stopped it at: a year stays offered for deletion (YearsToDelete) while any
// file of its archives stands, and removing it again takes an archive already gone as
// deleted; a company none of whose years is left keeps its slot only until a deletion of
// the company without a year (DeleteCompanyWithoutYears) frees it. Every file of the year,
// and of the company after its last year, is gone once the deletion has ended: nothing of it
// stands in the way of a later new year, or of a new company in the slot.
#pragma once

#include <QString>
#include <QStringList>

namespace companies {

enum class DeletionResult {
    YearDeleted,     // the year is gone; the company has other years
    CompanyDeleted,  // it was the company's last year: "ba" deleted, the slot freed
    Failed,          // a deletion or the slot's write failed (reported): the slot is kept
};

// The years from kFirstListedYear to kLastListedYear (companies/other_companies.h) that the
// deletion offers for the company `code`: those of which a file of an archive stands in the
// data folder, whole or not (a year whose deletion was stopped half-way, or whose
// company-year record does not open, included).
QStringList YearsToDelete(const QString& code);

// True while a file of an archive of any year of the company stands in the data folder.
bool CompanyHasYears(const QString& code);

// Deletes the archives of `year` of the company `code` and the year's last-backup date: the
// records of the company-year archive "ct" first, in one batch (the year leaves the lists),
// then the other archives, then "ct"; then, when no year of the company is left, the
// company's own (DeleteCompanyWithoutYears).
DeletionResult DeleteCompanyYear(const QString& code, const QString& year);

// What the choice of a company and year finds of a year it lists, when it is confirmed.
enum class YearAtChoice {
    Whole,          // listed (ProbeYear), and every archive made with the year opens
    PartlyDeleted,  // its record gone, or an archive made with the year missing, while a
                    // file of an archive of the year stands: a deletion stopped part-way
                    // (an earlier version of the program removed the record last), which the
                    // next deletion of the year finishes (YearsToDelete offers it)
    NotOpened,      // nothing of the year stands, or an archive of it does not open
    FileInTheWay,   // an archive of the year refused for a file in its way or beside it (a
                    // link, a batch of an older state of the archives...): named by
                    // isam::LastFileInTheWay()
    InUse,          // an archive of the year held by another workstation past the one bound
                    // of the whole lookup (core::LockWaitLimit()): named by
                    // core::LastBusyArchiveName()
    NotAsMade,      // every archive made with the year stands, and one that another program
                    // changed does not open (isam::kNotAsMade, named by isam::LastNotAsMade()):
                    // the year is opened all the same, so that "Ricostruzione indici" can make
                    // that archive anew
};
YearAtChoice FindYearAtChoice(const QString& code, const QString& year);

// The end of a company's deletion when none of its years is left (the deletion of its last
// year stopped before it had freed the slot): its fixed-asset archive "ba", then its slot,
// rewritten free. Failed, deleting nothing, while a year of it is left (CompanyHasYears).
DeletionResult DeleteCompanyWithoutYears(const QString& code);

}  // namespace companies
