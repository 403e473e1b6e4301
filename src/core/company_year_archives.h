// The archive set of a company's accounting year, as a new company gets it: "ct" with its
// record "1", "pc", "iv", "ia", "ic", "tt", "si" with its record "1", "sd", "sf", "cc" with
// the cash account, "cx", the company's "ba", "ra", and "pr" with the starting counters.
#pragma once

#include <QString>
#include <QStringList>
#include <map>

#include "core/archive_creation.h"
#include "core/archive_status.h"
#include "isam/isam.h"

namespace core {

// The counter keys of a new company, in the order they are written; "conto" starts at 50,
// every other counter at 0.
QStringList NewCompanyCounterKeys();
inline constexpr int kNewCompanyChartCounter = 50;

// How an archive of an accounting year comes to be.
enum class YearArchiveMaking {
    WithTheYear,        // made with the year (a new company's, a new year's, a copy's) only
    WithTheYearOrOpener,  // made with the year, and by its opener when missing (a year of an
                          // earlier version may lack it)
    ByItsOpener,        // made by its opener at its first use only
};

// An archive of a company's accounting year: its suffix and its number in the status checks.
struct YearArchive {
    const char* suffix;
    int archive;
    YearArchiveMaking making;
};

// Every archive of a company's accounting year, in the order a year's archives are made; the
// company's own archive "ba" is made after "cx". The bank archives "cc" and "cx" and the
// withholding entries "ra" are made by their openers too when missing, the forecast budget
// "bp" only so.
inline constexpr YearArchive kYearArchives[] = {
    {"ct", kArchiveCompanyYear, YearArchiveMaking::WithTheYear},
    {"pc", kArchiveChart, YearArchiveMaking::WithTheYear},
    {"iv", kArchiveSalesVat, YearArchiveMaking::WithTheYear},
    {"ia", kArchivePurchaseVat, YearArchiveMaking::WithTheYear},
    {"ic", kArchiveReceiptsVat, YearArchiveMaking::WithTheYear},
    {"tt", kArchiveDocumentLines, YearArchiveMaking::WithTheYear},
    {"si", kArchiveVatBalances, YearArchiveMaking::WithTheYear},
    {"sd", kArchiveCustomerDeadlines, YearArchiveMaking::WithTheYear},
    {"sf", kArchiveSupplierDeadlines, YearArchiveMaking::WithTheYear},
    {"cc", kArchiveBankAccounts, YearArchiveMaking::WithTheYearOrOpener},
    {"cx", kArchiveBankMovements, YearArchiveMaking::WithTheYearOrOpener},
    {"ra", kArchiveWithholding, YearArchiveMaking::WithTheYearOrOpener},
    {"pr", kArchiveCounters, YearArchiveMaking::WithTheYear},
    {"bp", kArchiveForecastBudget, YearArchiveMaking::ByItsOpener},
};

// The suffixes of a company's year archives made with the year, in the order they are created
// here.
inline constexpr const char* kCompanyYearSuffixes[] = {"ct", "pc", "iv", "ia", "ic", "tt", "si",
                                                       "sd", "sf", "cc", "cx", "ra", "pr"};

// The records the archive of `suffix` ("ct" ... "pr", or the company's "ba") starts with here,
// by id, as the library stores them: "ct" and "si" their record "1", "cc" the cash account,
// "pr" the counters; every other archive none.
std::map<QString, isam::Record> NewCompanyStartingRecords(const QString& suffix);

// Creates, in gDataDir, the archives of `year` for `companyCode` in the order above. Each
// archive is created only where nothing stands at its names, and the starting records go only
// into an archive created here, so that nothing that exists is ever overwritten; an archive
// that is there already is kept (WhenThere::Keep: the set completed) or is a failure
// (WhenThere::Refuse: every archive of the set must be this call's own). Failures are
// reported through CheckIsamStatus and the creation goes on with the next archive. True when
// every archive of the set exists afterwards and every archive created here has its starting
// records. `created`, when given, receives the names of the archives this call made or began
// to make (those a caller removes to leave nothing of a creation that failed).
bool CreateCompanyYearArchives(const QString& year, const QString& companyCode,
                               QStringList* created = nullptr,
                               WhenThere whenThere = WhenThere::Keep);

}  // namespace core
