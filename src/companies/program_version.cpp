#include "companies/program_version.h"

#include "core/archive_access.h"
#include "core/archives.h"

namespace companies {

int StoreProgramVersion(const QString& version) {
    isam::Batch batch(core::gCounterFile);
    int status = batch.status();
    if (status == isam::kOk) {
        core::CounterRecord record;
        record.counterText = version;
        status = core::WriteRecord(core::gCounterFile, QStringLiteral("versione"), record,
                                   core::kWriteStore);
    }
    if (status == isam::kOk) status = batch.Commit();
    core::gIsamStatus = static_cast<std::int16_t>(status);
    return status;
}

}  // namespace companies
