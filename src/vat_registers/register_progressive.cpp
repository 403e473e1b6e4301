#include "vat_registers/register_progressive.h"

#include "core/archive_access.h"
#include "core/archives.h"

namespace vatregisters {

RegisterProgressive ReadRegisterProgressive(const ProgressiveRecord& record) {
    core::CounterRecord counter;
    core::ReadRecord(core::gCounterFile, 0, core::kReadFind, QString::fromLatin1(record.counterKey),
                     counter);
    core::CheckIsamStatus(core::kOpRead, core::kArchiveCounters, record.readPosition);
    if (core::gIsamStatus != 0) return {};
    return {counter.counterValue, counter.counterText};
}

bool StoreRegisterProgressive(const ProgressiveRecord& record, const RegisterProgressive& values) {
    core::gCounterWriteBuffer.counterValue = values.lastNumber;
    core::gCounterWriteBuffer.counterText = values.lastMonthPrinted;
    core::WriteRecord(core::gCounterFile, QString::fromLatin1(record.counterKey),
                      core::gCounterWriteBuffer, core::kWriteStore);
    core::CheckIsamStatus(core::kOpWrite, core::kArchiveCounters, record.storePosition);
    const bool stored = core::gIsamStatus == 0;
    core::FlushArchive(core::gCounterFile);
    core::CheckIsamStatus(core::kOpWrite, core::kArchiveCounters, record.storePosition);
    return stored;
}

}  // namespace vatregisters
