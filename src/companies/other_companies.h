// The choice of another company and of one of its years, as the chart copy and the deletion
// of archives offer it: the company list without the company in use, the lookup of a listed
// name, and the years listed: those whose company-year record is there.
#pragma once

#include <QString>
#include <QStringList>

#include "core/records/company_record.h"
#include "core/store/finds.h"

namespace companies {

// The years these windows offer.
inline constexpr int kFirstListedYear = 1990;
inline constexpr int kLastListedYear = 2030;

// The names of the company list in name order, the company in use left out; a read that fails
// is told (by ListCompanyNames, or here the company in use's).
QStringList OtherCompanyNames();

// Finds the company of exactly that name and gives its code: the record found only for that
// very name (another name, or an empty one, answers kNotFound), a read that could not be made
// answering its status (failed()). With a position the status check reports every lookup that
// did not answer 0; without one the caller tells a failed() lookup, never as a company that is
// not listed. The record of the company in use is left as it was.
core::store::Found<core::CompanyRecord> FindListedCompany(const QString& name, QString& code,
                                                          int position = 0);

// Whether the year of the company is listed: isam::kOk when its company-year archive "ct"
// opens and holds its record "1" - which the new year writes in the one batch that makes the
// year whole (companies/new_year.h), so that a year is listed only once it is complete;
// isam::kMissing when "ct" is missing, isam::kNotFound when it opens without its record (a new
// year that did not finish: its next run completes it); another status when "ct" cannot be
// opened or read.
int ProbeYear(const QString& year, const QString& code);
// The archive ProbeYear opens, by its file name ("2024ABct"), as CompanyYears names one held.
QString ProbedArchive(const QString& year, const QString& code);

// The years from `first` to `last` of the company that are listed (ProbeYear), and those whose
// "ct" another program changed (isam::kNotAsMade: the year stands, and choosing it names the
// archive and what rebuilds it). The probes wait for another workstation within one bound all
// together (core::LockWaitLimit()): a year whose "ct" another workstation held past it is left
// out, and that archive named in `inUse` (by its file name, "2024ABct") when asked.
QStringList CompanyYears(const QString& code, int first, int last,
                         QStringList* inUse = nullptr);

}  // namespace companies
