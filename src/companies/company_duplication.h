// The duplication of the company in use: a new company whose archives are copies of the
// company's archives of the year in use and of its fixed-asset archive.
#pragma once

#include <QString>

namespace companies {

enum class DuplicationResult {
    Duplicated,
    NameTaken,       // a company of that name exists: nothing written
    NoSlot,          // the slot limit, or no free slot: nothing written
    CopyFailed,      // a copy failed (reported): the copies made were removed, the slot freed again
    SlotNotClaimed,  // the slot could not be written (reported): nothing copied
};

// Duplicates gCompanyCode's archives of gYear under a new company named `name`; the chosen
// code goes into *code. The company in use stays current and its record is back in
// the store's record of it on every way out.
DuplicationResult DuplicateCompany(const QString& name, QString* code = nullptr);

}  // namespace companies
