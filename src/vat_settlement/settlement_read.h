// The settlement's read of a VAT register: the lines of a range of its date index, in date
// order, inside one read snapshot of the register and the VAT codes, each handed to the visit
// as a SummedLine over the register's own record as the scan decoded it (no line is built and
// no text copied). Of purchases and sales only the fields the sums use are read: the month,
// the code and the amounts (and, as every date-order scan, the date index key, which those
// registers keep after the line's texts: a line whose texts cannot be read still ends its pass
// with its report); the small receipts register is read whole, its date key coming before the
// texts. A failed open is reported by the open and the register is not read; a failed read is
// reported as a read of the register at `position` (without one, only answered).
//
//   ReadSummedLines(store::VatRegister::Sales, period, 1029, [&](const SummedLine& line) {...});
#pragma once

#include <QString>
#include <optional>

#include "core/archive_status.h"
#include "core/records/vat_row_records.h"
#include "core/store/open_archives.h"
#include "core/store/range_scan.h"
#include "core/store/read_snapshot.h"
#include "core/store/register_read.h"
#include "core/store/vat_registers.h"

namespace vat_settlement {

// A register line as the settlement's sums see it: members of the record the scan lent, valid
// during the visit.
struct SummedLine {
    const QString& month;     // "01".."12"
    const QString& orderKey;  // the date index's value
    const QString& vatCode;
    double taxable;
    double vat;
};

// The fields the passes over purchases and sales read of a line.
inline const core::store::LineFields& SummedFields() {
    namespace store = core::store;
    static const store::LineFields fields(&store::RegisterLine::month,
                                          &store::RegisterLine::vatCode,
                                          &store::RegisterLine::taxable, &store::RegisterLine::vat);
    return fields;
}

template <class Visit>
core::store::RegisterReadEnd ReadSummedLines(core::store::VatRegister vatRegister,
                                             const core::store::KeyRange& range,
                                             std::optional<int> position, Visit&& visit) {
    namespace store = core::store;
    const store::Archive archive = store::RegisterArchive(vatRegister);
    const store::OpenArchives open({archive});
    if (!open.opened()) return store::RegisterReadEnd::NotOpened;
    const store::ReadSnapshot snapshot({archive, store::Archive::VatCodes});
    const int index = store::IndexOf(vatRegister, store::LineOrder::Date);
    // Purchases and sales name their members alike.
    const auto documentLine = [&]<class Row>(const Row& row) {
        visit(SummedLine{row.registrationMonth, row.registerKey, row.vatCode, row.taxableAmount,
                         row.vatAmount});
    };
    int status = isam::kOk;
    switch (vatRegister) {
        case store::VatRegister::Purchases:
            status = store::ForEachInRange<core::PurchaseVatRowRecord>(
                index, range, SummedFields().purchases(),
                [&](const core::PurchaseVatRowRecord& row) { documentLine(row); });
            break;
        case store::VatRegister::Sales:
            status = store::ForEachInRange<core::SalesVatRowRecord>(
                index, range, SummedFields().sales(),
                [&](const core::SalesVatRowRecord& row) { documentLine(row); });
            break;
        case store::VatRegister::Receipts:
            status = store::ForEachInRange<core::ReceiptsVatRowRecord>(
                index, range, [&](const core::ReceiptsVatRowRecord& row) {
                    visit(SummedLine{row.month, row.dateKey, row.vatCode, row.taxableAmount,
                                     row.vatAmount});
                });
            break;
    }
    if (position)
        core::CheckStatus(status, core::kOpRead, store::RegisterNumber(vatRegister), *position);
    return status == isam::kOk ? store::RegisterReadEnd::Read : store::RegisterReadEnd::Failed;
}

}  // namespace vat_settlement
