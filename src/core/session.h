// The company and year in use and where their archives live.
#pragma once

#include <QString>

namespace core {

// The data directory, ending with "/": the line of "rr", or the program's own folder.
extern QString gDataDir;
// The two-letter code of the company in use ("" before a company is chosen).
extern QString gCompanyCode;
// The open accounting year, four characters ("" before a company is chosen).
extern QString gYear;
// The user of the program (always "amministratore", set by the main window's load).
extern QString gUserName;
// The accounting years a company can be opened in: the company choice looks for these.
inline constexpr int kFirstAccountingYear = 1990;
inline constexpr int kLastAccountingYear = 2050;

// Archive names built from the globals above.
// Common archives: the data directory and a fixed name ("param", "cpag", "dataz"...).
QString CommonArchiveName(const QString& name);
// The company's own archives (the fixed assets): data directory, company code, suffix.
QString CompanyArchiveName(const QString& suffix);
// The same for a given company (a new company, a copy, a deletion).
QString CompanyArchiveName(const QString& companyCode, const QString& suffix);
// The company-year archives: data directory, year, company code, suffix ("pc", "ia"...).
QString YearArchiveName(const QString& suffix);
// The same for a given year and company (the new company, the installer).
QString YearArchiveName(const QString& year, const QString& companyCode, const QString& suffix);

}  // namespace core
