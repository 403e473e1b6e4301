/*
 * Loads and saves a register's last printed month and document number as one counter record, found
 * by counterKey.
 */
#include "vat_registers/register_progressive.h"

#include "core/archive_status.h"
#include "core/records/company_year_records.h"
#include "core/store/finds.h"
#include "core/store/whole_archives.h"

namespace vat_registers {

std::optional<RegisterProgressive> ReadRegisterProgressive(const ProgressiveRecord& record) {
    const auto counter = core::store::FindId<core::CounterRecord>(QString::fromLatin1(record.counterKey));
    core::CheckStatus(counter.status, core::kOpRead, core::kArchiveCounters, record.readPosition);
    // Tested before the missing record: a failed read taken for a missing one would restart the
    // numbering from 0.
    if (counter.failed()) return std::nullopt;
    if (!counter) return RegisterProgressive{};
    return RegisterProgressive{counter->counterValue, counter->counterText};
}

bool StoreRegisterProgressive(const ProgressiveRecord& record, const RegisterProgressive& values) {
    const core::CounterRecord counter{values.lastNumber, values.lastMonthPrinted};
    // Only the write decides the answer. The flush below runs even after a failed write, and its
    // own failure is checked without changing the result.
    const bool stored =
        core::CheckStatus(core::store::Store(QString::fromLatin1(record.counterKey), counter),
                          core::kOpWrite, core::kArchiveCounters, record.storePosition) == 0;
    core::CheckStatus(core::store::Flush(core::store::Archive::Counters), core::kOpWrite,
                      core::kArchiveCounters, record.storePosition);
    return stored;
}

}  // namespace vat_registers
