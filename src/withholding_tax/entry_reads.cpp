#include "withholding_tax/entry_reads.h"

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/dates.h"
#include "core/session.h"
#include "withholding_tax/report_text.h"
#include "withholding_tax/suppliers.h"

namespace withholding {

namespace {

using platform::Currency;

constexpr int kDateOrder = 1;
constexpr int kIdOrder = 0;

// Scans "ra" in `order`, handing each entry and its id to `visit`; a failed read is reported.
template <class Visit>
void ScanEntries(int order, int position, Visit&& visit) {
    core::DeferStatusReports reports;  // told once "ra" is closed
    core::OpenWithholdingFile();
    if (core::gIsamStatus != isam::kOk) return;
    core::WithholdingTaxRecord entry;
    const int status = core::ForEachRecord(core::gWithholdingFile, order, entry,
                                           [&](const QString& id) { visit(id, entry); });
    if (status != isam::kOk) {
        core::gIsamStatus = static_cast<std::int16_t>(status);
        core::CheckIsamStatus(core::kOpRead, core::kArchiveWithholding, position);
    }
    core::CloseWithholdingFile();
}

bool OfOpenYear(const core::WithholdingTaxRecord& entry) {
    return entry.entryDate.left(4) == core::gYear;
}

}  // namespace

std::vector<EntryLine> ReadEntries(const QString& fromKey, const QString& toKey, int position) {
    std::vector<EntryLine> lines;
    ScanEntries(kDateOrder, position, [&](const QString& id, const core::WithholdingTaxRecord& e) {
        if (e.entryDate < fromKey) return;
        if (!toKey.isEmpty() && e.entryDate > toKey) return;
        lines.push_back({id, e, {}});
    });
    for (EntryLine& line : lines) line.supplierName = SupplierName(line.entry.supplierId, position);
    return lines;
}

std::map<QString, SupplierSums> SumSupplierWithholdings(int position) {
    std::map<QString, SupplierSums> sums;
    ScanEntries(kIdOrder, position, [&](const QString&, const core::WithholdingTaxRecord& e) {
        if (!OfOpenYear(e)) return;
        SupplierSums& s = sums[e.supplierId];
        s.paid += Currency::FromDouble(e.paidAmount);
        s.notSubject += Currency::FromDouble(e.notSubjectAmount);
        s.taxable += Currency::FromDouble(e.taxableAmount);
        s.withheld += Currency::FromDouble(e.withheldAmount);
    });
    return sums;
}

std::vector<CertificationRow> CollectCertificationRows(const QString& supplierId, int position) {
    std::vector<CertificationRow> rows;
    ScanEntries(kDateOrder, position, [&](const QString&, const core::WithholdingTaxRecord& e) {
        if (!OfOpenYear(e) || e.supplierId != supplierId) return;
        rows.push_back({KeyDate(e.entryDate), e.reason,
                        Currency::FromDouble(e.taxableAmount),
                        Currency::FromDouble(e.withholdingRate),
                        Currency::FromDouble(e.withheldAmount),
                        Currency::FromDouble(e.notSubjectAmount),
                        Currency::FromDouble(e.paidAmount)});
    });
    return rows;
}

}  // namespace withholding
