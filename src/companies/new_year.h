// The accounting year after the year in use, for the company in use: its archives, the
// chart of accounts and the bank and cash accounts carried over, and the counters carried
// or started again.
#pragma once

#include <QString>
#include <QStringList>

namespace companies {

// The year after `year` as four characters ("2024" -> "2025").
QString NextYear(const QString& year);

enum class NewYearResult {
    Created,
    AlreadyOpen,    // the next year is listed (other_companies.h, ProbeYear): nothing created
    ProbeFailed,    // the probe failed otherwise (reported): nothing created
    FilesInTheWay,  // files stand at the names of the next year's archives (named in
                    // *inTheWay): nothing created, the files left as they are
    Failed,         // a lock, read, create or write failed (reported): the year is not listed,
                    // and nothing of this run is left
};

// Creates the year after gYear for gCompanyCode, whole or not at all: the archives of the year
// are made (those missing), then every record the year starts with - the company-year record
// "1", the VAT balances, the counters, the chart and the bank accounts carried - is written in
// one batch, whose commit lists the year (ProbeYear: its company-year record "1" is there).
// Killed at any instant before it, the year is not listed and what the run left is archives
// without records (or creates the library did not finish): the next run takes them as they are
// and ends with the whole year. A failure is reported, and the archives this run created are
// removed. One run at a time for a company: a record lock of the counters of the year in use,
// waited for a bounded time ("Archivio in uso su un'altra postazione"), and no message while
// it is held. Nothing is made while anything else stands at the names of the next year's
// archives (companies/archives_in_the_way.h): another office's files are left as they are.
NewYearResult OpenNextYear(QStringList* inTheWay = nullptr);

// Whether a run of OpenNextYear (of any workstation, this one's too) is making `year` of the
// company `code` at this moment: it holds its lock on the counters of the year before from
// before it makes anything until the year is listed, or what it made is removed. Looked at
// without opening the counters and without taking or waiting for anything.
bool NewYearUnderWay(const QString& code, const QString& year);

}  // namespace companies
