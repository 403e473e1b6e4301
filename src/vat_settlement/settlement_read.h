// The settlement's read of a VAT register: the lines of a range of its date index, in date
// order, inside one read snapshot of the register and the VAT codes, each handed to the visit
// as a SummedLine: its month, date index key and code as UTF-8 and its amounts, as the read
// found them (no record is decoded and no text made per line). Of purchases and sales only
// the fields the sums use are read: the month, the code and the amounts (and, as every
// date-order scan, the date index key, which those registers keep after the line's texts: a
// line whose texts cannot be read still ends its pass with its report); the small receipts
// register is read whole, its date key coming before the texts. A failed open is reported by
// the open and the register is not read; a failed read is reported as a read of the register
// at `position` (without one, only answered).
//
//   ReadSummedLines(store::VatRegister::Sales, period, 1029, false,
//                   [&](const SummedLine& line) {...});
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "core/archive_status.h"
#include "core/records/codec.h"
#include "core/records/vat_row_records.h"
#include "core/store/open_archives.h"
#include "core/store/range_scan.h"
#include "core/store/read_snapshot.h"
#include "core/store/register_read.h"
#include "core/store/row_scan.h"
#include "core/store/vat_registers.h"

namespace vat_settlement {

// A register line as the settlement's sums see it, valid during the visit. Its texts are the
// stored UTF-8: the same texts are the same bytes.
struct SummedLine {
    std::string_view month;     // "01".."12"
    std::string_view orderKey;  // the date index's value, read when asked for
    std::string_view vatCode;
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

namespace detail {

// What the read took of a line, kept for the visit after it.
struct TakenLine {
    std::string month;
    std::string orderKey;
    std::string vatCode;
    double taxable = 0;
    double vat = 0;

    SummedLine Line() const { return {month, orderKey, vatCode, taxable, vat}; }
};

// The lines of a purchase or sales register (their records name the members alike), read
// by row.
template <class Row, class Visit>
int ReadDocumentLines(const core::store::KeyRange& range,
                      const core::store::ReadFields<Row>& fields, bool withOrderKey, Visit& visit) {
    using core::records::FieldNumber;
    static const int month = FieldNumber(&Row::registrationMonth);
    static const int orderKey = FieldNumber(&Row::registerKey);
    static const int vatCode = FieldNumber(&Row::vatCode);
    static const int taxable = FieldNumber(&Row::taxableAmount);
    static const int vat = FieldNumber(&Row::vatAmount);
    TakenLine taken;
    return core::store::ForEachRowInRange<Row>(
        Row::kRegisterKeyIndex, range, fields,
        [&](const isam::Row& row) {
            taken.month.assign(row.Text(month));
            if (withOrderKey) taken.orderKey.assign(row.Text(orderKey));
            taken.vatCode.assign(row.Text(vatCode));
            taken.taxable = row.Double(taxable);
            taken.vat = row.Double(vat);
        },
        [&] { visit(taken.Line()); });
}

}  // namespace detail

// `withOrderKey`: the lines come with their date index keys.
template <class Visit>
core::store::RegisterReadEnd ReadSummedLines(core::store::VatRegister vatRegister,
                                             const core::store::KeyRange& range,
                                             std::optional<int> position, bool withOrderKey,
                                             Visit&& visit) {
    namespace store = core::store;
    const store::Archive archive = store::RegisterArchive(vatRegister);
    const store::OpenArchives open({archive});
    if (!open.opened()) return store::RegisterReadEnd::NotOpened;
    const store::ReadSnapshot snapshot({archive, store::Archive::VatCodes});
    int status = isam::kOk;
    switch (vatRegister) {
        case store::VatRegister::Purchases:
            status =
                detail::ReadDocumentLines(range, SummedFields().purchases(), withOrderKey, visit);
            break;
        case store::VatRegister::Sales:
            status = detail::ReadDocumentLines(range, SummedFields().sales(), withOrderKey, visit);
            break;
        case store::VatRegister::Receipts: {
            detail::TakenLine taken;
            status = store::ForEachInRange<core::ReceiptsVatRowRecord>(
                core::ReceiptsVatRowRecord::kDateKeyIndex, range,
                [&](const core::ReceiptsVatRowRecord& row) {
                    taken = {row.month.toStdString(), row.dateKey.toStdString(),
                             row.vatCode.toStdString(), row.taxableAmount, row.vatAmount};
                    visit(taken.Line());
                });
            break;
        }
    }
    if (position)
        core::CheckStatus(status, core::kOpRead, store::RegisterNumber(vatRegister), *position);
    return status == isam::kOk ? store::RegisterReadEnd::Read : store::RegisterReadEnd::Failed;
}

}  // namespace vat_settlement
