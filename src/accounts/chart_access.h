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

// Where the steps of a new id report their status: the read and the write of the counter
// (archive 4) and the release of its lock (archive 1; 0 when it is not checked).
struct IdPositions {
    int read = 0;
    int write = 0;
    int unlock = 0;
    bool flushCounter = false;  // flush "pr" before releasing the lock
};

// Takes the lock on the counter "conto" of "pr" (waiting a bounded time while another
// workstation holds it), draws its next value, releases the lock and returns the value as a
// five-digit id. When the lock cannot be had the user is told and the answer is "".
QString DrawNewId(const IdPositions& positions);

// Writes gChartEntryWriteBuffer under `id` with `mode`, then flushes the chart; each step's
// status goes to CheckIsamStatus with archive 1 and the positions given. Returns the status
// of the write (the flush's is reported, not returned).
int WriteEntry(const QString& id, int mode, int writePosition, int flushPosition);

}  // namespace chart

}  // namespace accounts
