// The deletion of one accounting year of a company other than the company in use; after
// its last year, also the company's fixed-asset archive and its slot in the company list.
#pragma once

#include <QString>

namespace companies {

enum class DeletionResult {
    YearDeleted,     // the year is gone; the company has other years
    CompanyDeleted,  // it was the company's last year: "ba" deleted, the slot freed
    Failed,          // a deletion or the slot's write failed (reported): the slot is kept
};

// Deletes the archives of `year` of the company `code`.
DeletionResult DeleteCompanyYear(const QString& code, const QString& year);

}  // namespace companies
