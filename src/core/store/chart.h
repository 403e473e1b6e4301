// The chart of accounts "pc" of the company and year in use (open for the session): an entry
// found by its description and type, and a new entry registered under an id drawn from the
// counter "conto".
//
//   const auto customer = store::FindEntry(text, ChartEntryRecord::kCustomerType);
//   if (!customer) { if (customer.failed()) CheckStatus(customer.status, ...); refuse(); }
//
//   const QString id = store::RegisterEntry(entry, {counterRead, counterWrite, add});
#pragma once

#include <QString>
#include <initializer_list>

#include "core/counters.h"
#include "core/records/company_year_records.h"
#include "core/store/finds.h"

namespace core::store {

// The entry of the description (the whole text as the key of the description index, letter
// case ignored) when its type is `type` (or one of `types`). An entry of another type is not
// found: status kNotFound.
Found<ChartEntryRecord> FindEntry(const QString& description, const char* type);
Found<ChartEntryRecord> FindEntry(const QString& description, std::initializer_list<const char*> types);

// Adds `entry` under a new five-digit id drawn from "conto", drawing again while the chart
// holds the id; before each add the entry takes its codes: a master (type "m") its id as its
// master number and the id followed by "00000" as its full code, any other entry its master
// number followed by the id. Inside the caller's batch over "pr" and the chart, under the
// counter's lock; the draws and the add report at the positions given. Answers the id, or ""
// once a failure was reported.
QString RegisterEntry(ChartEntryRecord& entry, const StorePositions& at);

// The counter that numbers the chart's entries (and the bank accounts).
inline constexpr const char* kChartCounter = "conto";

}  // namespace core::store
