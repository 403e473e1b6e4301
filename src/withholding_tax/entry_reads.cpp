#include "withholding_tax/entry_reads.h"

#include "core/archive_status.h"
#include "core/dates.h"
#include "core/session.h"
#include "core/store/open_archives.h"
#include "core/store/range_scan.h"
#include "core/store/read_snapshot.h"
#include "withholding_tax/report_text.h"
#include "withholding_tax/suppliers.h"

namespace withholding_tax {

namespace {

using platform::Currency;
namespace store = core::store;
using Entry = core::WithholdingTaxRecord;

// Scans the entries of "ra" whose key in `index` lies in `range`, in the index's order, handing
// each entry and its id to `visit` until it answers false, inside one read snapshot of "ra" and
// the chart (the names the visit looks up); a failed read is reported once the snapshot has
// ended.
template <class Visit>
void ScanEntries(int index, const store::KeyRange& range, int position, Visit&& visit) {
    const store::OpenArchives open({store::Archive::Withholding});
    if (!open.opened()) return;
    const store::ReadSnapshot snapshot({store::Archive::Withholding, store::Archive::Chart});
    const int status = store::ForEachInRange<Entry>(
        index, range, [&](const Entry& entry, const QString& id) { return visit(id, entry); });
    core::CheckStatus(status, core::kOpRead, core::kArchiveWithholding, position);
}

}  // namespace

std::vector<EntryLine> ReadEntries(const QString& fromKey, const QString& toKey, int position) {
    std::vector<EntryLine> lines;
    store::NameCache names;
    ScanEntries(Entry::kEntryDateIndex, {fromKey, toKey}, position,
                [&](const QString& id, const Entry& e) {
                    const QString name = SupplierName(e.supplierId, position, names);
                    // A name that could not be read is told and ends the list there.
                    if (names.ChartEntry(e.supplierId).failed()) return false;
                    lines.push_back({id, e, name});
                    return true;
                });
    return lines;
}

std::map<QString, SupplierSums> SumSupplierWithholdings(int position) {
    std::map<QString, SupplierSums> sums;
    // In id order, as the sums were always made (the year's archive holds the year's entries).
    ScanEntries(core::kIdIndex, {}, position, [&](const QString&, const Entry& e) {
        if (e.entryDate.left(4) != core::gYear) return true;
        SupplierSums& s = sums[e.supplierId];
        const Currency taxable = Currency::FromStored(e.taxableAmount);
        const Currency notSubject = Currency::FromStored(e.notSubjectAmount);
        s.gross += taxable + notSubject;
        s.notSubject += notSubject;
        s.taxable += taxable;
        s.withheld += Currency::FromStored(e.withheldAmount);
        return true;
    });
    return sums;
}

std::vector<CertificationRow> CollectCertificationRows(const QString& supplierId, int position) {
    std::vector<CertificationRow> rows;
    ScanEntries(Entry::kSupplierDateKeyIndex, store::KeyRange::Prefix(supplierId + core::gYear),
                position, [&](const QString&, const Entry& e) {
                    rows.push_back({core::KeyToDate(e.entryDate), e.reason,
                                    Currency::FromStored(e.taxableAmount),
                                    Currency::FromDouble(e.withholdingRate),
                                    Currency::FromStored(e.withheldAmount),
                                    Currency::FromStored(e.notSubjectAmount),
                                    Currency::FromStored(e.paidAmount)});
                    return true;
                });
    return rows;
}

}  // namespace withholding_tax
