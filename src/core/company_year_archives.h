// The archive set of a company's accounting year, as a new company gets it: the archives of
// core's list of a year's archives that are made with the year (core/year_archives.h), in its
// order, the company's own "ba" after "cx", each with the records NewCompanyStartingRecords
// gives it - "ct" and "si" their record "1", "cc" the cash account, "pr" the starting counters.
// An archive added to the list is made here with the year, with the records given for it.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "core/archive_creation.h"
#include "core/year_archives.h"
#include "isam/isam.h"

namespace core {

// The counter keys of a new company, in the order they are written; "conto" starts at 50,
// every other counter at 0.
QStringList NewCompanyCounterKeys();
inline constexpr int kNewCompanyChartCounter = 50;

// What an archive of a new company's year starts with: its records, by id, in the order they
// are written, as the library stores them. Each is stored under its id (mode 0) with its own
// status check; records `added` (the cash account) are added (mode 1) with none, the close of
// their archive unchecked too - its open and the commit of the batch are checked all the same.
struct StartingRecords {
    std::vector<std::pair<QString, isam::Record>> records;
    bool added = false;
};

// The records the archive of `suffix` ("ct" ... "pr", or the company's "ba") starts with here:
// "ct" and "si" their record "1", "cc" the cash account, "pr" the counters; every other
// archive none.
StartingRecords NewCompanyStartingRecords(const QString& suffix);

// Creates, in gDataDir, the archives of `year` for `companyCode` that are made with the year
// (core/year_archives.h), in its order, "ba" after "cx", each with its starting records
// (NewCompanyStartingRecords). Each archive is created only where nothing stands at its names,
// and the starting records go only into an archive created here, so that nothing that exists
// is ever overwritten; an archive that is there already is kept (WhenThere::Keep: the set
// completed) or is a failure (WhenThere::Refuse: every archive of the set must be this call's
// own). Failures are reported through CheckIsamStatus and the creation goes on with the next
// archive. True when every archive of the set exists afterwards and every archive created here
// has its starting records. `created`, when given, receives the names of the archives this
// call made or began to make (those a caller removes to leave nothing of a creation that
// failed).
bool CreateCompanyYearArchives(const QString& year, const QString& companyCode,
                               QStringList* created = nullptr,
                               WhenThere whenThere = WhenThere::Keep);

}  // namespace core
