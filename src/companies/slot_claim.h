// The slot of the company list that a new company's creation or a duplication takes, held from
// its choice to the company's listing, so that two workstations never make a company in the
// same slot.
//
// The claim is one batch over the company list (whose start waits for any other workstation's
// write to it): the name checked, the first free slot chosen, its record lock taken and its
// record rewritten as being made - the name still empty, so that no list of companies shows
// it, slotUsed as it was and slotActive CompanyRecord::kBeingMade. The lock is held until the
// claim ends; another creation takes the slot only when it can take its lock, that is when the
// workstation that claimed it has ended (killed: its locks go with its process). The claimed
// record also says what the creation makes (SlotMaking, companies/stopped_creation.h): a
// creation stopped before its listing left only those archives, in states it passes through.
// The next claim takes such a slot as the free slot it was only when nothing else stands under
// its code, and removes the stopped creation's archives, within its batch, before it records
// its own making; otherwise the slot is passed over, every file under it left. Any other free
// slot is passed over while anything in the way of a create (the library's one rule,
// companies/archives_in_the_way.h) stands under its code: nothing is made over another
// office's files, and a create that did not finish is no hindrance.
// The listing is a second batch: the name checked again (another workstation may have listed
// it meanwhile) and the slot rewritten with the company. A claim that ends unlisted gives the
// slot back as it was before, then releases the lock.
//
//   SlotClaim claim(name, SlotMaking{year, {}}, {kSlotWritePosition, kLeftoverKillPosition});
//   if (claim.answer() != SlotAnswer::Done) return ...;      // nothing written
//   ... make the archives of claim.code() ...
//   if (claim.List(company) != SlotAnswer::Done) ...;         // remove the archives made
//
// No message waits for a person while the slot's lock is held: every archive failure checked
// while the claim lives - its own writes and those of the making between - is kept, and the
// first one is told (as core::CheckIsamStatus tells it) once the claim has ended and the lock
// is released, as a save tells its failure after its batch.
//
// A version of the program that knows nothing of the claim reads a slot being made as the free
// slot it was (slotActive decides nothing there), and no list of companies shows it.
// One claim at a time in a process (the windows that make companies are modal).
#pragma once

#include <QString>
#include <QStringList>

#include "companies/stopped_creation.h"
#include "core/archive_status.h"
#include "core/records/company_record.h"

namespace companies {

// The first free slot of the company list: the first never used one in code order, else the
// first freed one; "" when every slot holds a company. A slot being made on a workstation still
// running is not free (SlotBeingMade). A slot under whose code anything stands in the data
// folder in the way of a create (any year's archives or the company's own,
// companies/archives_in_the_way.h) is passed over: nothing is ever made over it. A slot whose
// creation was stopped (left being made) is taken with what that creation left, and nothing
// else (StoppedCreationLeft): `leftovers` receives those archives of the slot chosen. When no
// slot is found and one was passed over, `inTheWay` receives the files in the way of the first
// one passed over (else it is emptied).
QString ChooseFreeSlot(QStringList* inTheWay = nullptr, QStringList* leftovers = nullptr);

// The slot a new company or a duplicate takes: the first free slot (ChooseFreeSlot); "" when
// no slot is free or the slot found is the never-used one at the limit.
QString ChooseNewCompanySlot(QStringList* inTheWay = nullptr, QStringList* leftovers = nullptr);

// Whether a slot with an empty name is held by a company being made on a workstation still
// running (this one included): no other creation takes it.
bool SlotBeingMade(const core::CompanyRecord& slot, const QString& code);

// Whether a creation of any workstation (this one's too) holds the claim of the slot `code` at
// this moment, told by the slot's lock alone: nothing is opened, taken or waited for.
bool SlotClaimUnderWay(const QString& code);

enum class SlotAnswer {
    Done,           // claimed, or listed
    NameTaken,      // a company of that name is listed: nothing written
    NoSlot,         // the slot limit, or no free slot: nothing written
    FilesInTheWay,  // every free slot has files in the data folder (inTheWay() names those of
                    // the first): nothing written
    Failed,         // a write failed (reported at the claim's position, once the claim ends):
                    // nothing written
};

// The status-check positions of a claim: the slot's writes, and the removal of what a stopped
// creation left in it.
struct SlotClaimPositions {
    int write;
    int leftoverKill;
};

class SlotClaim {
public:
    // Claims the first free slot for a company named `name` (already trimmed), whose creation
    // makes what `making` says. Failures are reported at `positions` when the claim ends.
    SlotClaim(const QString& name, const SlotMaking& making, SlotClaimPositions positions);
    // Unlisted, the slot is given back as it was before (a failure reported), then released.
    ~SlotClaim();
    SlotClaim(const SlotClaim&) = delete;
    SlotClaim& operator=(const SlotClaim&) = delete;

    SlotAnswer answer() const { return answer_; }
    // The slot claimed ("" unless answer() is Done), cleared of what a creation stopped in it
    // left.
    const QString& code() const { return code_; }
    // The files that kept the first free slot from being claimed (answer() FilesInTheWay).
    const QStringList& inTheWay() const { return inTheWay_; }

    // Lists the company in the slot, the last step of its making: one batch whose commit
    // answers as the disk holds it (committed though a disk call after its commit point
    // failed), so that Done tells that the company is listed. NameTaken when another slot
    // lists a company of the record's name; Failed when a write failed (reported).
    SlotAnswer List(const core::CompanyRecord& record);

private:
    // Declared first, so that it ends last, after the destructor has released the lock.
    core::KeepFirstStatusReport reports_;
    SlotClaimPositions positions_;
    SlotAnswer answer_ = SlotAnswer::Failed;
    QString code_;
    core::CompanyRecord before_;  // the slot as it is given back unlisted: as before the claim
    bool listed_ = false;
    QStringList inTheWay_;
};

}  // namespace companies
