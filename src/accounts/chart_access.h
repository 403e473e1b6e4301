// The chart of accounts "pc" of the company and year in use: the entry types and master
// numbers the windows name, and the check of a description typed for a new entry. Records are
// read and written through core::store (FindEntry, Find, FindId, RegisterEntry).
#pragma once

#include <QString>

#include "core/store/chart.h"

namespace accounts {

namespace chart {

// Entry types.
inline constexpr const char* kMaster = "m";
inline constexpr const char* kAccount = "cc";
inline constexpr const char* kCustomer = "c";
inline constexpr const char* kSupplier = "f";
inline constexpr const char* kAgent = "ag";

// Master numbers that group the customers and the suppliers.
inline constexpr const char* kCustomersMaster = "00001";
inline constexpr const char* kSuppliersMaster = "00002";

// The counter of "pr" that numbers the chart's entries (and the bank accounts).
inline const QString kIdCounter = QString::fromLatin1(core::store::kChartCounter);

// True when an entry other than `ownId` has the description: the lookup of the description's
// text without the blanks at its ends, whose index compares case-folded. A chart that could not
// be read answers failed() with its status (nothing checked): the caller tells it
// (core::store::ReportIfFailed) rather than take the description for free.
core::store::Answer<bool> DescriptionTaken(const QString& description, const QString& ownId = {});

}  // namespace chart

}  // namespace accounts
