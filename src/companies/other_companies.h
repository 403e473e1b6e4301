// The choice of another company and of one of its years, as the chart copy and the deletion
// of archives offer it: the company list without the company in use, the lookup of a listed
// name, and the years whose company-year record opens.
#pragma once

#include <QString>
#include <QStringList>

namespace companies {

// The years these windows offer.
inline constexpr int kFirstListedYear = 1990;
inline constexpr int kLastListedYear = 2030;

// The names of the company list in name order, the company in use left out.
QStringList OtherCompanyNames();

// Finds the company of exactly that name and gives its code. With a position the status
// check reports a failed lookup. False unless the lookup answered 0 for that very name. The
// record of the company in use is left as it was.
bool FindListedCompany(const QString& name, QString& code, int position = 0);

// The years from `first` to `last` whose company-year record "ct" of the company opens.
QStringList CompanyYears(const QString& code, int first, int last);

}  // namespace companies
