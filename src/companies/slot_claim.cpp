#include "companies/slot_claim.h"

#include "companies/archives_in_the_way.h"
#include "companies/company_list.h"
#include "companies/slot_archives.h"
#include "companies/stopped_creation.h"
#include "core/archive_status.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/range_scan.h"
#include "core/store/record_locks.h"
#include "isam/isam.h"
#include "isam/work_under_way.h"

namespace companies {
namespace {

namespace store = core::store;
using core::CompanyRecord;

// The slot limit: the never-used slot found at this position of the code order is refused.
constexpr int kSlotLimitPosition = 100;

// Answered by a step of ListBatch that refuses: the batch ends without a write.
constexpr int kRefused = -1;
// Answered by the claim's step when what a stopped creation left could not all be removed
// (reported).
constexpr int kLeftoversKept = -2;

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

QString ChooseFreeSlot(QStringList* inTheWay, QStringList* leftovers) {
    const QMap<QString, QStringList> onDisk = SlotArchivesOnDisk();
    QString reused;
    QStringList reusedLeft;
    QString free;
    QStringList freeLeft;
    QStringList passedOver;
    store::ForEachInOrder<CompanyRecord>(
        core::kIdIndex, [&](const CompanyRecord& record, const QString& code) {
            if (!record.companyName.isEmpty() || SlotBeingMade(record, code)) return true;
            // Nothing is made over what stands in the way under the slot's code, unless a
            // creation stopped in this slot made it, and it alone.
            QStringList left;
            const QStringList archives = onDisk.value(code);
            if (record.slotActive == CompanyRecord::kBeingMade) {
                const std::optional<QStringList> stopped = StoppedCreationLeft(record, code, archives);
                if (!stopped) {
                    if (passedOver.isEmpty()) passedOver = FilesInTheWay(archives);
                    return true;
                }
                left = *stopped;
            } else if (const QStringList files = FilesInTheWay(archives); !files.isEmpty()) {
                if (passedOver.isEmpty()) passedOver = files;
                return true;
            }
            if (record.slotUsed == 0) {
                free = code;
                freeLeft = left;
                return false;
            }
            if (reused.isEmpty()) {
                reused = code;
                reusedLeft = left;
            }
            return true;
        });
    const QString chosen = free.isEmpty() ? reused : free;
    if (inTheWay) *inTheWay = chosen.isEmpty() ? passedOver : QStringList();
    if (leftovers) *leftovers = free.isEmpty() ? reusedLeft : freeLeft;
    return chosen;
}

QString ChooseNewCompanySlot(QStringList* inTheWay, QStringList* leftovers) {
    const QString code = ChooseFreeSlot(inTheWay, leftovers);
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

bool SlotClaimUnderWay(const QString& code) {
    return isam::RecordLockHeld(core::CommonArchiveName(QStringLiteral("dataz")).toStdString(),
                                code.toStdString());
}

SlotClaim::SlotClaim(const QString& name, const SlotMaking& making, SlotClaimPositions positions)
    : positions_(positions) {
    bool locked = false;
    const int status = ListBatch([&] {
        const auto holder = FindCompanyByName(name);
        if (holder.failed()) return holder.status;
        if (holder) {
            answer_ = SlotAnswer::NameTaken;
            return kRefused;
        }
        QStringList leftovers;
        code_ = ChooseNewCompanySlot(&inTheWay_, &leftovers);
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
        if (before_.slotActive == CompanyRecord::kBeingMade) {
            // Left being made by a workstation that was killed: what its creation left goes
            // before the slot records another making (killed meanwhile, the slot still records
            // the stopped one's), and the slot is given back as the free slot it was.
            if (!RemoveStoppedCreation(leftovers, positions_.leftoverKill)) return kLeftoversKept;
            before_ = CompanyRecord{};
            before_.slotUsed = slot->slotUsed;
        }
        CompanyRecord claimed;
        claimed.slotUsed = before_.slotUsed;
        claimed.slotActive = CompanyRecord::kBeingMade;
        RecordMaking(claimed, making);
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
    if (status != kLeftoversKept)
        core::CheckStatus(status, core::kOpWrite, core::kArchiveCompanies, positions_.write);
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
        core::CheckStatus(status, core::kOpWrite, core::kArchiveCompanies, positions_.write);
}

SlotAnswer SlotClaim::List(const CompanyRecord& record) {
    const int status = ListBatch([&] {
        const auto holder = FindCompanyByName(record.companyName);
        if (holder.failed()) return holder.status;
        return holder ? kRefused : RewriteCompany(code_, record);
    });
    if (status == kRefused) return SlotAnswer::NameTaken;
    if (core::CheckStatus(status, core::kOpWrite, core::kArchiveCompanies, positions_.write) != isam::kOk)
        return SlotAnswer::Failed;
    listed_ = true;
    return SlotAnswer::Done;
}

}  // namespace companies
