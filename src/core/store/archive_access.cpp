/*
 * Turns the store's calls into calls of the isam library, converting names, keys and record ids
 * between QString and UTF-8 strings. The status of a library call goes through Keep, which stores
 * it as the last status and hands it back. A refused write is the exception: it stores the
 * refusal's text and answers kBadRecord. The record calls in detail take the archive as an
 * optional value, because only a known archive has rules to judge a write by.
 */
#include "core/store/archive_access.h"

#include "core/archive_catalogue.h"
#include "core/archive_settings.h"
#include "core/record_refusal.h"
#include "core/store/archive_list.h"
#include "core/store/last_status.h"
#include "core/value_domains.h"
#include "isam/key_count.h"

namespace core {

namespace {
// OpenWithChecks answers LastStatus(), so a library call that went round this function would leave
// it reading an older call's result.
int Keep(int status) {
    store::KeepLastStatus(status);
    return status;
}
}  // namespace

int OpenArchive(const QString& name, std::int32_t& handle) {
    TellFileNames();
    return Keep(VmxOpen(name.toStdString(), 0, 3, handle, ArchivePassword()));
}

int CloseArchive(std::int32_t handle) { return Keep(VmxClose(handle)); }

int CreateArchive(const QString& name, int idLength, const char* layout) {
    TellFileNames();
    return Keep(VmxCreate(name.toStdString(), idLength, 0, 0, 0, layout));
}

int KillArchive(const QString& name) { return Keep(VmxKill(name.toStdString())); }

int DeleteRecord(std::int32_t handle, const QString& recordId) {
    return Keep(VmxDelete(handle, recordId.toStdString()));
}

int PositionBeforeFirst(std::int32_t handle, int field) { return Keep(VmxBOF(handle, field)); }

int FlushArchive(std::int32_t handle) { return Keep(VmxFlush(handle)); }

int LockRecord(std::int32_t handle, const QString& recordId) {
    return Keep(VmxLock(handle, recordId.toStdString()));
}

int UnlockRecord(std::int32_t handle, const QString& recordId) {
    return Keep(VmxUnlock(handle, recordId.toStdString()));
}

bool ArchiveExists(const QString& name) {
    std::int32_t handle = 0;
    const int status = OpenArchive(name, handle);
    // Only kMissing counts as absence. An archive that fails to open for another reason answers
    // true, so CreateBankCashArchives and EnsureAssetFiles do not try to create one over it.
    if (status == isam::kMissing) return false;
    if (status == isam::kOk) CloseArchive(handle);
    return true;
}

namespace {
// The UnjudgedWrites that live.
int gUnjudged = 0;
}  // namespace

// A count and not a flag, so that these objects can nest: with two alive, the end of one leaves 1,
// and the value table judges again only at 0. WriteRefusal still runs meanwhile.
store::testing::UnjudgedWrites::UnjudgedWrites() { ++gUnjudged; }
store::testing::UnjudgedWrites::~UnjudgedWrites() { --gUnjudged; }

namespace detail {

namespace {
// A read's key as the library takes it; a scan's next read has none, and converts nothing.
std::string KeyText(const QString& key) {
    return key.isEmpty() ? std::string() : key.toStdString();
}
}  // namespace

// recordId and secondKey may be null, and are written only on kOk: after a failed read they still
// hold what the caller had in them.
int GetRaw(std::int32_t handle, int field, int op, const QString& key, isam::Record& record,
           QString* recordId, QString* secondKey) {
    std::string keyText = KeyText(key);
    std::string second;
    std::string id;
    const int status = Keep(VmxGet(handle, field, op, keyText, second, id, record));
    if (status == isam::kOk) {
        if (recordId) *recordId = QString::fromStdString(id);
        if (secondKey) *secondKey = QString::fromStdString(second);
    }
    return status;
}

int CountRaw(std::int32_t handle, const isam::KeyFilter& range, std::int64_t limit,
             std::int64_t& count) {
    return Keep(VmxCount(handle, range, limit, count));
}

// A write passes the value table, then the library, then WriteRefusal. Without an archive, kind is
// null and both judgements are skipped, so the library's status is the whole answer.
int PutRaw(std::int32_t handle, std::optional<store::Archive> archive, const QString& recordId,
           const isam::Record& record, int mode) {
    const std::string id = recordId.toStdString();
    const ArchiveKind* kind = archive ? store::KindOf(*archive) : nullptr;
    const auto refuse = [](const QString& refusal) {
        store::KeepRefusedValue(refusal);
        return static_cast<int>(isam::kBadRecord);
    };
    // The value table's rules, which the library does not know, before the write; the
    // library's own, its write judges and the store words.
    if (kind != nullptr && gUnjudged == 0) {
        // A refusal here returns before VmxPut, so the archive is left untouched.
        const QString refusal = ValueRefusal(KindFieldDomains(kind->name), id, record);
        if (!refusal.isEmpty()) return refuse(refusal);
    }
    const int status = VmxPut(handle, id, record, mode);
    if (kind != nullptr) {
        // A non-empty refusal replaces the library's status with kBadRecord; an empty one lets the
        // status through unchanged to Keep.
        if (const QString refusal = WriteRefusal(*kind, status, id, record); !refusal.isEmpty())
            return refuse(refusal);
    }
    return Keep(status);
}

}  // namespace detail

}  // namespace core
