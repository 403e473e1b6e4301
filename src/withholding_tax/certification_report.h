// The certification that the company gives a supplier for the year's fees it withheld tax
// from, as one document: the company's heading (or as many empty lines), the title, the
// supplier's personal data, the table of the entries with its totals, and five note lines.
// The print control flows a long table onto further pages by itself.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "core/records/company_year_records.h"
#include "withholding_tax/entry_reads.h"

namespace platform {
class ReportTarget;
}

namespace withholding_tax {

struct CertificationInput {
    bool withCompanyHeading = false;
    std::array<QString, 4> company;  // name, address, town, VAT number
    QString supplierId;
    bool supplierFound = true;       // false: the code stands in for the name
    core::ChartEntryRecord supplier;
    std::vector<CertificationRow> rows;
    std::array<QString, 5> notes;
};

// One row of the table (98 columns when no number is wider than its column).
QString CertificationRowLine(const CertificationRow& row);

// Writes the certification into a started document.
void WriteCertification(platform::ReportTarget& control, const CertificationInput& input);

}  // namespace withholding_tax
