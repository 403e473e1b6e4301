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
    AlreadyOpen,    // the next year's company-year record opens: nothing created
    ProbeFailed,    // the probe failed otherwise (reported): nothing created
    FilesInTheWay,  // files stand at the names of the next year's archives (named in
                    // *inTheWay): nothing created, the files left as they are
};

// Creates the year after gYear for gCompanyCode. Failing archive calls after the probe are
// reported by the archive status check and the creation goes on. Nothing is created while
// anything stands at the names of the next year's archives (companies/archives_in_the_way.h),
// but what a create that did not finish left; an archive that comes to stand there meanwhile
// is reported and left as it is: starting records, counters and copies go only into the
// archives this call creates.
NewYearResult OpenNextYear(QStringList* inTheWay = nullptr);

}  // namespace companies
