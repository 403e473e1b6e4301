// The three VAT registers as the account reports read them (core/store/vat_registers.h):
// purchases "ia", sales "iv" and receipts "ic", in that order, each line with
//   - its date key "yyyymmdd": the registration date of a purchase or sales line, the stored
//     date key of a receipts line;
//   - its amount: the taxable amount plus the amount outside VAT, each converted to the
//     currency type before they are added (the VAT never counts).
// ReadRegister reads one register's lines of a key range in one of its orders:
//
//   ReadRegister(VatRegister::Sales, LineOrder::Account, KeyRange::Prefix(id), kFields,
//                kCardSalesPosition, [&](const RegisterLine& line) { ... });
//
// The register is opened for the read (a failed open is reported with its open position,
// and that register is not read) and read inside one read snapshot of it and the chart; a
// failed read is reported (reading, the register's archive, the position given) and ends it.
#pragma once

#include <QString>
#include <functional>

#include "core/store/vat_registers.h"
#include "platform/currency.h"

namespace accountreports {

using core::store::VatRegister;

inline constexpr VatRegister kRegisters[] = {VatRegister::Purchases, VatRegister::Sales,
                                             VatRegister::Receipts};

// A range of date keys, both ends included; an empty end leaves that side open.
struct DateKeyRange {
    QString from;
    QString to;
    bool Contains(QStringView key) const {
        return (from.isEmpty() || key >= from) && (to.isEmpty() || key <= to);
    }
};

// These read the line's registrationDate and dateKey (the date key), taxable and outsideVat
// (the amount).
QString LineDateKey(VatRegister vatRegister, const core::store::RegisterLine& line);
// Whether the line's date key lies in the range (without making the key's text).
bool LineInRange(VatRegister vatRegister, const core::store::RegisterLine& line,
                 const DateKeyRange& range);
platform::Currency LineAmount(const core::store::RegisterLine& line);
// `fields`: the members of the lines that the visit reads (the others are left empty).
void ReadRegister(VatRegister vatRegister, core::store::LineOrder order,
                  const core::store::KeyRange& range, const core::store::LineFields& fields,
                  int position, const std::function<bool(const core::store::RegisterLine&)>& visit);
// The same keeping to the lines whose date index key lies in `period` too
// (store::ForEachLineOfPeriod).
void ReadRegister(VatRegister vatRegister, core::store::LineOrder order,
                  const core::store::KeyRange& range, const core::store::KeyRange& period,
                  const core::store::LineFields& fields, int position,
                  const std::function<bool(const core::store::RegisterLine&)>& visit);

}  // namespace accountreports
