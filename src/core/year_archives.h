// The archives of a company's accounting year: the one list that the creation of a year (a new
// company's, a new year's), its copy (a duplication), its deletion and the choice of a company
// and year all take. The catalogue of every archive (core/archive_catalogue.h), below the
// store, names them too, with the same layouts (its test compares the two).
//
//   for (const YearArchive& archive : kYearArchives)
//       if (MadeWithTheYear(archive)) archive.create(YearArchiveName(year, code, archive.suffix));
#pragma once

#include <QString>

#include "core/archive_status.h"
#include "core/records/bank_records.h"
#include "core/records/company_year_records.h"
#include "core/records/deadline_records.h"
#include "core/records/vat_row_records.h"
#include "core/records/withholding_budget_records.h"
#include "core/store/whole_archives.h"

namespace core {

// How an archive of an accounting year comes to be.
enum class YearArchiveMaking {
    WithTheYear,          // made with the year (a new company's, a new year's, a copy's) only
    WithTheYearOrOpener,  // made with the year, and by its opener when missing: a year of an
                          // earlier version may lack it
    ByItsOpener,          // made by its opener at its first use only
};

// An archive of a company's accounting year: its suffix, its number in the status checks, how
// it comes to be, the position of the status check of its removal in a year's deletion
// (companies/year_deletion.h), the layout its record type gives it, its create (empty), and
// the store's name of it (whose rules judge a record written whatever its type,
// core/store/raw_records.h).
struct YearArchive {
    const char* suffix;
    int archive;
    YearArchiveMaking making;
    int deletionPosition;
    int idLength;
    const char* layout;
    int (*create)(const QString& name);
    store::Archive kind;
};

namespace detail {
template <class R>
constexpr YearArchive YearArchiveOf(const char* suffix, int archive, YearArchiveMaking making,
                                    int deletionPosition) {
    return {suffix, archive, making, deletionPosition, R::kIdLength,
            R::kLayout, &store::CreateByName<R>, R::kArchive};
}
}  // namespace detail

// The suffix of the company's own archive, its fixed assets, named without a year ("ABba",
// CompanyArchiveName): made with a company's first year, copied with the company, removed with
// its last year.
inline constexpr char kCompanyArchiveSuffix[] = "ba";

// Every archive of a company's accounting year, in the order a year's archives are made (the
// company's own archive, kCompanyArchiveSuffix, is made after "cx"). The bank archives "cc" and
// "cx" and the withholding entries "ra" are made by their openers too when missing, the
// forecast budget "bp" only so.
inline constexpr YearArchive kYearArchives[] = {
    detail::YearArchiveOf<CompanyYearRecord>("ct", kArchiveCompanyYear,
                                             YearArchiveMaking::WithTheYear, 422),
    detail::YearArchiveOf<ChartEntryRecord>("pc", kArchiveChart, YearArchiveMaking::WithTheYear,
                                            423),
    detail::YearArchiveOf<SalesVatRowRecord>("iv", kArchiveSalesVat,
                                             YearArchiveMaking::WithTheYear, 428),
    detail::YearArchiveOf<PurchaseVatRowRecord>("ia", kArchivePurchaseVat,
                                                YearArchiveMaking::WithTheYear, 427),
    detail::YearArchiveOf<ReceiptsVatRowRecord>("ic", kArchiveReceiptsVat,
                                                YearArchiveMaking::WithTheYear, 429),
    detail::YearArchiveOf<DocumentLineRecord>("tt", kArchiveDocumentLines,
                                              YearArchiveMaking::WithTheYear, 426),
    detail::YearArchiveOf<VatBalancesRecord>("si", kArchiveVatBalances,
                                             YearArchiveMaking::WithTheYear, 430),
    detail::YearArchiveOf<CustomerDeadlineRecord>("sd", kArchiveCustomerDeadlines,
                                                  YearArchiveMaking::WithTheYear, 437),
    detail::YearArchiveOf<SupplierDeadlineRecord>("sf", kArchiveSupplierDeadlines,
                                                  YearArchiveMaking::WithTheYear, 439),
    detail::YearArchiveOf<BankAccountRecord>("cc", kArchiveBankAccounts,
                                             YearArchiveMaking::WithTheYearOrOpener, 440),
    detail::YearArchiveOf<BankCashMovementRecord>("cx", kArchiveBankMovements,
                                                  YearArchiveMaking::WithTheYearOrOpener, 441),
    detail::YearArchiveOf<WithholdingTaxRecord>("ra", kArchiveWithholding,
                                                YearArchiveMaking::WithTheYearOrOpener, 447),
    detail::YearArchiveOf<CounterRecord>("pr", kArchiveCounters, YearArchiveMaking::WithTheYear,
                                         424),
    detail::YearArchiveOf<ForecastBudgetRecord>("bp", kArchiveForecastBudget,
                                                YearArchiveMaking::ByItsOpener, 448),
};

// The archives of a year that earlier versions of the program made and this one never makes
// nor opens: a year's deletion removes them when present, after the archives above but the
// company-year archive. Their suffix, number in the status checks and the position of the
// status check of their removal.
struct FormerYearArchive {
    const char* suffix;
    int archive;
    int deletionPosition;
};
inline constexpr FormerYearArchive kFormerYearArchives[] = {
    {"mc", kArchiveMovements, 425},
    {"st", kArchiveOldDeadlines, 438},
};

// Whether the year is made with the archive: every one but those only their openers make.
constexpr bool MadeWithTheYear(const YearArchive& archive) {
    return archive.making != YearArchiveMaking::ByItsOpener;
}

}  // namespace core
