// What a creation of a company (a new company, a duplication) stopped before its slot was
// listed left in its slot - and only that.
//
// The claim of a slot (companies/slot_claim.h) records in the slot being made what its
// creation makes (SlotMaking): the archives of one year under the slot's code and the
// company's own archive, new or copied from another company's. A creation stopped at any
// instant (the program killed) leaves at those names only what it made, in a state it passes
// through: nothing, a create the library did not finish, a whole archive without records, or
// one holding every record the creation wrote into it - a new company's starting records, or a
// copy's records, the source's as it holds them now (companies/archives_in_the_way.h,
// LeftAsCreated). Those files are the creation's own, removed by the next creation that takes
// the slot. Anything else under the slot's code - an archive of another year, another office's
// files, one of the creation's names holding anything else, or a slot that records no making
// the program can read - proves nothing: the slot is passed over and every file under it is
// left as it stands.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/records/company_record.h"

namespace companies {

// What a creation makes in its slot.
struct SlotMaking {
    QString year;    // four digits: the year of its archives
    QString source;  // a duplication: the code of the company copied ("" for a new company)
};

// Records `making` in a slot being made (its address and town, which no list shows for a slot
// without a name), and reads it back: nullopt when the slot holds none the program wrote (a
// year of four digits, a source of two capital letters or none).
void RecordMaking(core::CompanyRecord& slot, const SlotMaking& making);
std::optional<SlotMaking> RecordedMaking(const core::CompanyRecord& slot);

// The archives of the stopped creation recorded in the slot `slot` of code `code`, among
// `onDisk` (the slot's archives found in the data folder, slot_archives.h): every one of them
// that the creation made, to be removed before the slot is made again. nullopt when anything
// else stands under the code (see above): the slot is then passed over.
std::optional<QStringList> StoppedCreationLeft(const core::CompanyRecord& slot, const QString& code,
                                               const QStringList& onDisk);

// Removes the archives StoppedCreationLeft found; a removal that fails is reported (operation
// "cancellazione archivi" at `position`): false then.
bool RemoveStoppedCreation(const QStringList& archives, int position);

}  // namespace companies
