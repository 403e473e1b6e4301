// The status of the last archive call (0 success), which the store keeps: each of its calls
// sets it, and the status check (core::CheckIsamStatus, core/archive_status.h) reports it.
// It is reached only through these calls; a caller that only reads it uses
// core::LastArchiveStatus().
#pragma once

#include <QString>

namespace core::store {

int LastStatus();
// Sets it: the store's own calls, the check of a status that its caller holds
// (core::CheckStatus), and a caller that keeps a failure's status over the calls that clean
// up after it (core::CounterLock).
void KeepLastStatus(int status);

// A write the store refused for a value that a restore would refuse (core/record_refusal.h)
// answers isam::kBadRecord, and its refusal is kept beside that status: "un testo più lungo
// del campo nel record  17, campo 2: \"200001\"". KeepRefusedValue sets the status and the
// refusal; any other status kept clears the refusal. "" when the last status is not such a
// write's.
void KeepRefusedValue(const QString& refusal);
QString RefusedValue();

}  // namespace core::store
