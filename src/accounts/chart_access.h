// The chart of accounts "pc" of the company and year in use, as the windows read and write
// it: through gChartFile, every read landing in gChartEntryReadBuffer and every write taking
// gChartEntryWriteBuffer, each status left in gIsamStatus.
//
// Fields of the chart's orders: 1 description, 7 VAT number, 11 entry type, 13 full code;
// 0 is the five-character record id.
#pragma once

#include <QString>

#include "core/archive_access.h"
#include "core/archives.h"

namespace accounts {

namespace chart {

enum Field : int { kId = 0, kDescription = 1, kVatNumber = 7, kEntryType = 11, kFullCode = 13 };

// Entry types.
inline constexpr const char* kMaster = "m";
inline constexpr const char* kAccount = "cc";
inline constexpr const char* kCustomer = "c";
inline constexpr const char* kSupplier = "f";
inline constexpr const char* kAgent = "ag";

// Master numbers that group the customers and the suppliers.
inline constexpr const char* kCustomersMaster = "00001";
inline constexpr const char* kSuppliersMaster = "00002";

// Find by description: field 1, op 1, the whole text as the key. On 0 the entry is in
// gChartEntryReadBuffer and its id in *id.
int FindByDescription(const QString& description, QString* id = nullptr);
// Find by id (field 0); op 1, or 0 for the exact read before a rewrite.
int FindById(const QString& id, int op = core::kReadFind);
// The next entry in the order of `field` (op 2); the id and the found key when asked.
int Next(int field, QString* id = nullptr, QString* foundKey = nullptr);

// The counter of "pr" that numbers the chart's entries (and the bank accounts).
inline const QString kIdCounter = QStringLiteral("conto");

// The next value of the counter "conto" as a five-digit id. The caller holds the counter's
// lock (core::CounterLock) and a batch over "pr" and the chart; the read and the write of the
// counter report their status at the positions given.
QString DrawEntryId(int readPosition, int writePosition);

// Writes `entry` under `id` with `mode` (through gChartEntryWriteBuffer) and answers the
// write's status (also in gIsamStatus), which the caller checks with its position.
int WriteEntry(const QString& id, const core::ChartEntryRecord& entry, int mode);


// True when an entry other than `ownId` has the description: the lookup of the description's
// text without the blanks at its ends, whose index compares case-folded.
bool DescriptionTaken(const QString& description, const QString& ownId = {});

}  // namespace chart

}  // namespace accounts
