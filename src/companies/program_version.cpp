/*
 * Writes one counters record in a batch, each step running only while the status is isam::kOk.
 */
#include "companies/program_version.h"

#include "core/records/company_year_records.h"
#include "core/store/finds.h"

namespace companies {

int StoreProgramVersion(const QString& version) {
    const std::int32_t counters = core::store::SessionHandle<core::CounterRecord>();
    isam::Batch batch(counters);
    int status = batch.status();
    if (status == isam::kOk) {
        core::CounterRecord record;
        record.counterText = version;
        status = core::store::Store(QStringLiteral("versione"), record);
    }
    // A failed start or store skips the commit, and its status is returned.
    if (status == isam::kOk) status = batch.Commit();
    return status;
}

}  // namespace companies
