// The duplication of the company in use: a new company whose archives are copies of the
// company's archives of the year in use and of its fixed-asset archive.
#pragma once

#include <QString>
#include <QStringList>

namespace companies {

enum class DuplicationResult {
    Duplicated,
    NameTaken,      // a company of that name is listed (by another workstation meanwhile
                    // too): nothing of the duplication is left
    NoSlot,         // the slot limit, or no free slot: nothing written
    FilesInTheWay,  // every free slot has files of its code in the data folder: nothing
                    // written, the files named in *inTheWay
    CopyFailed,     // a copy failed (reported): the copies made were removed, the slot is free
    SlotNotListed,  // the slot could not be written (reported): the copies were removed
};

// Duplicates gCompanyCode's archives of gYear under a new company named `name`; the chosen
// code goes into *code. The slot is held first (companies/slot_claim.h), so that two
// workstations duplicating or creating at once take two slots; the company is listed only once
// every copy is whole, and nothing of it is left when it is not; what a duplication or a
// creation stopped before listing left in its slot, and only that, is removed first
// (companies/stopped_creation.h). A slot with other files of its code in the way of a create
// is never taken, and no copy goes over a file that stands.
// The company in use stays current and its record is back in the store's record of it on
// every way out.
DuplicationResult DuplicateCompany(const QString& name, QString* code = nullptr,
                                   QStringList* inTheWay = nullptr);

}  // namespace companies
