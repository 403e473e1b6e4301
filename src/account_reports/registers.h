// The three VAT registers as the account reports read them (core/store/vat_registers.h):
// purchases "ia", sales "iv" and receipts "ic", in that order, each line with
//   - its date key "yyyymmdd": the registration date of a purchase or sales line, the stored
//     date key of a receipts line;
//   - its amount: the taxable amount plus the amount outside VAT, each converted to the
//     currency type before they are added (the VAT never counts).
// A report reads a register by row with store::ReadRegisterRows (core/store/register_rows.h), its
// names looked up in the chart within the same snapshot, or a period with store::ForEachLine.
#pragma once

#include <QString>
#include <string>

#include "core/store/register_rows.h"
#include "core/store/vat_registers.h"
#include "platform/currency.h"

namespace account_reports {

using core::store::VatRegister;

inline constexpr VatRegister kRegisters[] = {VatRegister::Purchases, VatRegister::Sales,
                                             VatRegister::Receipts};

// These read the line's registrationDate and dateKey (the date key), taxable and outsideVat
// (the amount).
QString LineDateKey(VatRegister vatRegister, const core::store::RegisterLine& line);
// Whether the line's date key lies in the range of date keys (without making the key's text).
bool LineInRange(VatRegister vatRegister, const core::store::RegisterLine& line,
                 const core::store::KeyRange& range);
platform::Currency LineAmount(const core::store::RegisterLine& line);
platform::Currency LineAmount(const core::store::LineRow& line);

// LineDateKey and LineInRange for a run of lines, worked out once for each date key: lines
// read in date order come a day at a time, so that the key's text is made once a day and
// shared by the day's lines. A line read by row is told by the stored bytes of its date (the
// registration date, a receipt's date key), its text made only when they change.
class LineDays {
public:
    // `range` outlives the LineDays.
    LineDays(VatRegister vatRegister, const core::store::KeyRange& range)
        : vatRegister_(vatRegister), range_(range) {}
    // Whether the line's date key lies in the range.
    bool InRange(const core::store::RegisterLine& line);
    bool InRange(const core::store::LineRow& line);
    // The date key of the line last asked about (LineDateKey).
    const QString& key() const { return key_; }

private:
    // Takes the key as the day's when it is another day's.
    void Take(QStringView key);

    VatRegister vatRegister_;
    const core::store::KeyRange& range_;
    QString key_;
    bool inRange_ = false;
    bool known_ = false;
    std::string bytes_;  // the date of the line by row last asked about
    bool bytesKnown_ = false;
};

}  // namespace account_reports
