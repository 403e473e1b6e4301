#include "companies/slot_claim.h"

#include "companies/company_list.h"
#include "companies/slot_archives.h"
#include "core/archive_status.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/range_scan.h"
#include "core/store/record_locks.h"
#include "isam/isam.h"

namespace companies {
namespace {

namespace store = core::store;
using core::CompanyRecord;

// The slot limit: the never-used slot found at this position of the code order is refused.
constexpr int kSlotLimitPosition = 100;

// Answered by a step of ListBatch that refuses: the batch ends without a write.
constexpr int kRefused = -1;

std::int32_t CompanyList() { return store::Handle(store::Archive::Companies); }

// The slot this process has claimed, "" when none: its own lock would not stop it.
QString& ClaimedHere() {
    static QString code;
    return code;
}

// The place of a slot in the code order of the company list, from 1; 0 when not found.
int SlotPosition(const QString& code) {
    int position = 0;
    bool found = false;
    store::ForEachInOrder<CompanyRecord>(core::kIdIndex,
                                         [&](const CompanyRecord&, const QString& read) {
                                             ++position;
                                             found = read == code;
                                             return !found;
                                         });
    return found ? position : 0;
}

// Runs `step` in one batch over the company list and commits when it answers isam::kOk: the
// status of the batch's start, of the step or of the commit (the batch is rolled back unless
// committed, before the caller tells a failure).
template <class Step>
int ListBatch(Step step) {
    isam::Batch batch(CompanyList());
    int status = batch.status();
    if (status == isam::kOk) status = step();
    if (status == isam::kOk) status = batch.Commit();
    return status;
}

}  // namespace

QString ChooseFreeSlot(QStringList* inTheWay) {
    const QMap<QString, QStringList> onDisk = SlotFilesOnDisk();
    QString reused;
    QString free;
    QStringList passedOver;
    store::ForEachInOrder<CompanyRecord>(
        core::kIdIndex, [&](const CompanyRecord& record, const QString& code) {
            if (!record.companyName.isEmpty() || SlotBeingMade(record, code)) return true;
            // What stands in the folder under the slot's code is never made over, unless a
            // creation stopped in this slot made it.
            if (record.slotActive != CompanyRecord::kBeingMade && onDisk.contains(code)) {
                if (passedOver.isEmpty()) passedOver = onDisk.value(code);
                return true;
            }
            if (record.slotUsed == 0) {
                free = code;
                return false;
            }
            if (reused.isEmpty()) reused = code;
            return true;
        });
    const QString chosen = free.isEmpty() ? reused : free;
    if (inTheWay) *inTheWay = chosen.isEmpty() ? passedOver : QStringList();
    return chosen;
}

QString ChooseNewCompanySlot(QStringList* inTheWay) {
    const QString code = ChooseFreeSlot(inTheWay);
    if (code.isEmpty()) return {};
    // The count of slots read reaches the limit only in the first reading of the list,
    // which stops at a never-used slot; a freed slot is found in the second reading.
    const auto slot = ReadCompanyByCode(code);
    if (!slot) return {};
    if (slot->slotUsed == 0 && SlotPosition(code) == kSlotLimitPosition) return {};
    return code;
}

bool SlotBeingMade(const CompanyRecord& slot, const QString& code) {
    if (slot.slotActive != CompanyRecord::kBeingMade) return false;
    if (code == ClaimedHere()) return true;
    if (store::TryLock(CompanyList(), code) != isam::kOk) return true;
    store::Unlock(CompanyList(), code);
    return false;
}

SlotClaim::SlotClaim(const QString& name, int position) : position_(position) {
    bool locked = false;
    const int status = ListBatch([&] {
        if (FindCompanyByName(name)) {
            answer_ = SlotAnswer::NameTaken;
            return kRefused;
        }
        code_ = ChooseNewCompanySlot(&inTheWay_);
        if (code_.isEmpty()) {
            answer_ = inTheWay_.isEmpty() ? SlotAnswer::NoSlot : SlotAnswer::FilesInTheWay;
            return kRefused;
        }
        const auto slot = ReadCompanyByCode(code_);
        if (!slot) return slot.status;
        // The choice found the slot's lock free, and no other creation claims while this
        // batch is open: the lock is granted unless the lock file fails.
        const int lock = store::TryLock(CompanyList(), code_);
        if (lock != isam::kOk) return lock == isam::kNotFound ? int{isam::kBusy} : lock;
        locked = true;
        before_ = *slot;
        // Left being made by a workstation that was killed, it is given back as a free slot.
        stopped_ = before_.slotActive == CompanyRecord::kBeingMade;
        if (stopped_) before_.slotActive = 0;
        CompanyRecord claimed;
        claimed.slotUsed = before_.slotUsed;
        claimed.slotActive = CompanyRecord::kBeingMade;
        return RewriteCompany(code_, claimed);
    });
    if (status == isam::kOk) {
        ClaimedHere() = code_;
        answer_ = SlotAnswer::Done;
        return;
    }
    if (locked) store::Unlock(CompanyList(), code_);
    code_.clear();
    if (status == kRefused) return;
    answer_ = SlotAnswer::Failed;
    core::CheckStatus(status, core::kOpWrite, core::kArchiveCompanies, position_);
}

SlotClaim::~SlotClaim() {
    if (answer_ != SlotAnswer::Done) return;
    // Given back unlisted. A failure leaves the slot being made without a lock: a free slot
    // for the next creation, as the claim of a workstation that was killed.
    const int status =
        listed_ ? int{isam::kOk} : ListBatch([&] { return RewriteCompany(code_, before_); });
    store::Unlock(CompanyList(), code_);
    ClaimedHere().clear();
    if (status != isam::kOk)
        core::CheckStatus(status, core::kOpWrite, core::kArchiveCompanies, position_);
}

SlotAnswer SlotClaim::List(const CompanyRecord& record) {
    const int status = ListBatch([&] {
        return FindCompanyByName(record.companyName) ? kRefused : RewriteCompany(code_, record);
    });
    if (status == kRefused) return SlotAnswer::NameTaken;
    if (core::CheckStatus(status, core::kOpWrite, core::kArchiveCompanies, position_) != isam::kOk)
        return SlotAnswer::Failed;
    listed_ = true;
    return SlotAnswer::Done;
}

}  // namespace companies
