// The yearly withholding summary as a document: per supplier a block of its personal data and
// its four sums (the gross under "Lordo corrisposto", then the amounts not subject, taxable and
// withheld), three blocks to a page under a six-line heading, then a page with the four grand
// totals.
//
//   WriteWithholdingSummary(control, {.date = gToday, .companyName = name,
//                                     .supplierIds = listed, .sums = SumSupplierWithholdings(p)});
#pragma once

#include <QString>
#include <QStringList>
#include <map>

#include "withholding_tax/entry_reads.h"

namespace platform {
class ReportTarget;
}

namespace withholding_tax {

struct SummaryInput {
    QString date;         // "dd/mm/yyyy", the day of printing
    QString companyName;
    QStringList supplierIds;                   // the listed suppliers, in list order
    std::map<QString, SupplierSums> sums;      // the sums at print time
    int chartReadPosition = 0;                 // where a failed read of the chart is reported
};

// Writes the body into a started document. Every sum and total stands right-aligned after its
// label in a column that holds the widest sum of the money type. A listed supplier whose
// withheld sum is zero at print time prints nothing; the blocks that print are grouped by three,
// every page with its heading. A supplier no longer in the chart prints its figures with empty
// personal data and its code as its name. Each grand total adds the cent amounts printed in the
// blocks.
void WriteWithholdingSummary(platform::ReportTarget& control, const SummaryInput& input);

}  // namespace withholding_tax
