// The lines of a VAT register's period in the order of their ids (the order the register's
// records were numbered in), for the sums and lists that follow that order: only the period's
// lines are read, on the register's date index, and then put in the id index's order.
//
//   std::vector<store::RegisterLine> lines;
//   if (PeriodLinesInIdOrder(VatRegister::Receipts, range, lines) != isam::kOk) ...
#pragma once

#include <vector>

#include "core/store/vat_registers.h"
#include "vat_codes/vat_period.h"

namespace vat_codes {

// The date keys of the period's month or quarter of `year`.
core::store::KeyRange PeriodDates(const QString& year, const VatPeriod& period);

// Fills `lines` with the lines of `range` sorted by id as the id index orders them (the ids'
// bytes). The register must be open. Answers kOk or the status of the read that failed (the
// lines read until then are kept), for the caller to report.
int PeriodLinesInIdOrder(core::store::VatRegister vatRegister, const core::store::KeyRange& range,
                         std::vector<core::store::RegisterLine>& lines);

}  // namespace vat_codes
