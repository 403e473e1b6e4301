// The accounting year after the year in use, for the company in use: its archives, the
// chart of accounts and the bank and cash accounts carried over, and the counters carried
// or started again.
#pragma once

#include <QString>

namespace companies {

// The year after `year` as four characters ("2024" -> "2025").
QString NextYear(const QString& year);

enum class NewYearResult {
    Created,
    AlreadyOpen,  // the next year's company-year record opens: nothing created
    ProbeFailed,  // the probe failed otherwise (reported): nothing created
};

// Creates the year after gYear for gCompanyCode. Failing archive calls after the probe are
// reported by the archive status check and the creation goes on. An archive of the next year
// that is on disk already (left without its company-year record) is reported and left as it
// is: starting records, counters and copies go only into the archives this call creates.
NewYearResult OpenNextYear();

}  // namespace companies
