#include "accounts/party_operations.h"

#include "accounts/chart_access.h"
#include "core/archive_access.h"
#include "core/save_scope.h"
#include "core/store/chart.h"
#include "core/session.h"
#include "isam/isam.h"

namespace accounts {

// Status-check positions of the registration and of the change. The copy into the next year
// and the reads made inside the batches (the description, the party) have their own.
constexpr int kCounterReadPosition = 1150;
constexpr int kCounterWritePosition = 1151;
constexpr int kEntryWritePosition = 1152;
constexpr int kEntryCommitPosition = 1153;
constexpr int kNextYearWritePosition = 1154;
constexpr int kChangeWritePosition = 1158;
constexpr int kChangeCommitPosition = 1159;
constexpr int kRegistrationReadPosition = 1160;
constexpr int kChangeReadPosition = 1161;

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
    std::int32_t handle = 0;
    const int opened =
        core::OpenArchive(core::YearArchiveName(nextYear, core::gCompanyCode, "pc"), handle);
    if (opened == isam::kMissing) return NextYearCopy::NoNextYear;
    if (opened != isam::kOk) {
        core::CheckIsamStatus(core::kOpOpen, core::kArchiveChart, kNextYearWritePosition);
        return NextYearCopy::Failed;
    }
    core::ChartEntryRecord present;
    NextYearCopy copy = NextYearCopy::DescriptionPresent;
    if (core::ReadRecord(handle, chart::kDescription, core::kReadFind, entry.description,
                         present) != isam::kOk) {
        core::gChartEntryWriteBuffer = entry;
        const int status =
            core::WriteRecord(handle, id, core::gChartEntryWriteBuffer, core::kWriteAdd);
        copy = status == isam::kOk          ? NextYearCopy::Copied
               : status == isam::kDuplicate ? NextYearCopy::IdTaken
                                            : NextYearCopy::Failed;
        if (copy == NextYearCopy::Failed)
            core::CheckIsamStatus(core::kOpWrite, core::kArchiveChart, kNextYearWritePosition);
    }
    core::CloseArchive(handle);
    return copy;
}

// The current year's part of a registration: the entry under a new id from "conto" (an id
// that the chart holds already is skipped), in one batch under the counter's lock, once the
// description is found free inside it.
ChartSaveResult SaveNewParty(core::ChartEntryRecord& entry) {
    core::SaveScope save({chart::kIdCounter}, {core::gCounterFile, core::gChartFile},
                         core::kArchiveChart, kEntryWritePosition);
    if (!save.started()) return {NotStarted(save)};
    if (const auto refusal = DescriptionRefusal(entry.description, {}, kRegistrationReadPosition))
        return {*refusal};
    const QString id = core::store::RegisterEntry(entry, {kCounterReadPosition, kCounterWritePosition, kEntryWritePosition});
    if (id.isEmpty() || save.Commit(core::kArchiveChart, kEntryCommitPosition) != isam::kOk)
        return {ChartSaveOutcome::Failed};
    return {ChartSaveOutcome::Saved, id};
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

    result.save = SaveNewParty(entry);
    if (result.save.saved())
        result.nextYear = CopyToNextYear(result.save.id, entry, result.nextYearText);
    return result;
}

ChartSaveResult ChangePartyEntry(const QString& id, const PartyData& data) {
    if (data.card.description.trimmed().isEmpty()) return {ChartSaveOutcome::EmptyDescription, id};

    core::SaveScope save({}, {core::gChartFile}, core::kArchiveChart, kChangeWritePosition);
    if (!save.started()) return {NotStarted(save), id};
    if (const auto refusal = DescriptionRefusal(data.card.description, id, kChangeReadPosition))
        return {*refusal, id};
    // Read again by id: only that entry is rewritten, and only while it is a party of the kind.
    const int status = chart::FindById(id);
    if (status != isam::kOk && status != isam::kNotFound) {
        core::CheckStatus(status, core::kOpRead, core::kArchiveChart, kChangeReadPosition);
        return {ChartSaveOutcome::Failed, id};
    }
    if (status != isam::kOk ||
        core::gChartEntryReadBuffer.entryType != QLatin1String(Info(data.kind).entryType))
        return {ChartSaveOutcome::EntryMissing, id};
    core::ChartEntryRecord entry = core::gChartEntryReadBuffer;
    TakeCard(entry, data);

    chart::WriteEntry(id, entry, core::kWriteRewrite);
    core::CheckIsamStatus(core::kOpWrite, core::kArchiveChart, kChangeWritePosition);
    if (save.failed() || save.Commit(core::kArchiveChart, kChangeCommitPosition) != isam::kOk)
        return {ChartSaveOutcome::Failed, id};
    return {ChartSaveOutcome::Saved, id};
}

}  // namespace accounts
