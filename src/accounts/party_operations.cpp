#include "accounts/party_operations.h"

#include "core/archive_status.h"
#include "core/session.h"
#include "core/store/archive_by_name.h"
#include "core/store/finds.h"
#include "isam/isam.h"

namespace accounts {

// Status-check positions of the registration, of the copy into the next year and of the
// change.
constexpr EntryRegistrationPositions kRegistration{
    .read = 1160, .counterRead = 1150, .counterWrite = 1151, .write = 1152, .commit = 1153};
constexpr int kNextYearWritePosition = 1154;
constexpr EntryRewritePositions kChange{.read = 1161, .write = 1158, .commit = 1159};

namespace {

// The card's fields into `entry` (the birth data only for a supplier); the description
// without the blanks at its ends.
void TakeCard(core::ChartEntryRecord& entry, const PartyData& data) {
    const core::ChartEntryRecord& card = data.card;
    entry.description = card.description.trimmed();
    entry.description2 = card.description2;
    entry.address = card.address;
    entry.town = card.town;
    entry.province = card.province;
    entry.postCode = card.postCode;
    entry.vatNumber = card.vatNumber;
    entry.taxCode = card.taxCode;
    entry.notes = card.notes;
    entry.paymentTerm = card.paymentTerm;
    entry.phone = card.phone;
    entry.fax = card.fax;
    entry.mobile = card.mobile;
    if (data.kind == PartyKind::Supplier) {
        entry.birthDate = card.birthDate;
        entry.birthTown = card.birthTown;
        entry.birthProvince = card.birthProvince;
    }
    entry.nature.clear();
}

// The entry just registered, under the same id, into the next year's chart when that year
// exists and has neither its description nor its id. Takes no lock: the id is the current
// year's, and the next year's counter is not touched.
NextYearCopy CopyToNextYear(const QString& id, const core::ChartEntryRecord& entry,
                            const QString& nextYear) {
    using core::ChartEntryRecord;
    const core::store::ArchiveByName nextChart(
        core::YearArchiveName(nextYear, core::gCompanyCode, "pc"), core::kArchiveChart, {});
    if (nextChart.status() == isam::kMissing) return NextYearCopy::NoNextYear;
    if (!nextChart.opened()) {
        core::CheckStatus(nextChart.status(), core::kOpOpen, core::kArchiveChart,
                          kNextYearWritePosition);
        return NextYearCopy::Failed;
    }
    const auto present = core::store::Find<ChartEntryRecord>(ChartEntryRecord::kDescriptionIndex,
                                                             entry.description, nextChart.handle());
    if (core::store::ReportIfFailed(present, core::kArchiveChart, kNextYearWritePosition))
        return NextYearCopy::Failed;
    if (present) return NextYearCopy::DescriptionPresent;
    const int status = core::store::Add(id, entry, nextChart.handle());
    if (status == isam::kOk) return NextYearCopy::Copied;
    if (status == isam::kDuplicate) return NextYearCopy::IdTaken;
    core::CheckStatus(status, core::kOpWrite, core::kArchiveChart, kNextYearWritePosition);
    return NextYearCopy::Failed;
}

}  // namespace

PartyRegistrationResult RegisterPartyEntry(const PartyData& data) {
    PartyRegistrationResult result;
    result.nextYearText = QString::number(core::gYear.toInt() + 1).rightJustified(4, QLatin1Char('0'));
    core::ChartEntryRecord entry;
    TakeCard(entry, data);
    if (entry.description.isEmpty()) {
        result.save = {ChartSaveOutcome::EmptyDescription};
        return result;
    }
    const PartyKindInfo& info = Info(data.kind);
    entry.masterNumber = QString::fromLatin1(info.masterNumber);
    entry.entryType = QString::fromLatin1(info.entryType);

    result.save = RegisterNewEntry(entry, kRegistration);
    if (result.save.saved())
        result.nextYear = CopyToNextYear(result.save.id, entry, result.nextYearText);
    return result;
}

ChartSaveResult ChangePartyEntry(const QString& id, const PartyData& data) {
    if (data.card.description.trimmed().isEmpty()) return {ChartSaveOutcome::EmptyDescription, id};
    const QLatin1String entryType(Info(data.kind).entryType);
    return RewriteEntry(
        id, data.card.description, kChange,
        [&](const core::ChartEntryRecord& entry) { return entry.entryType == entryType; },
        [&](core::ChartEntryRecord& entry) { TakeCard(entry, data); });
}

}  // namespace accounts
