#include "receipts_payments/outside_vat_operations.h"

#include <vector>

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/save_scope.h"

namespace receipts {

namespace {

const QString kCounter = QStringLiteral("iv");
constexpr int kCommitPosition = 3111;
constexpr int kDeleteCommitPosition = 3112;

struct Positions {
    int counterRead;
    int counterWrite;
    int add;
};

Positions PositionsOf(VatRegister vatRegister) {
    switch (vatRegister) {
        case VatRegister::Purchases: return {244, 245, 268};
        case VatRegister::Sales: return {244, 245, 246};
        case VatRegister::Receipts: break;
    }
    return {295, 296, 297};
}

int AddLine(const OutsideVatData& data, const QString& id, const QString& number) {
    const QString month = data.date.mid(3, 2);
    const QString dateKey = core::DateToKey(data.date);
    const std::int32_t handle = *Info(data.target).handle;
    switch (data.target) {
        case VatRegister::Purchases: {
            core::PurchaseVatRowRecord line;
            line.registrationMonth = month;
            line.registrationDate = data.date;
            line.nonVatAmount = data.amount;
            line.accountId = data.accountId;
            line.description = data.description;
            line.registerKey = dateKey + QStringLiteral("99999");
            line.registrationNumber = number;
            return core::WriteRecord(handle, id, line, core::kWriteAdd);
        }
        case VatRegister::Sales: {
            core::SalesVatRowRecord line;
            line.registrationMonth = month;
            line.registrationDate = data.date;
            line.nonVatAmount = data.amount;
            line.accountId = data.accountId;
            line.description = data.description;
            line.registerKey = dateKey;
            line.registrationNumber = number;
            return core::WriteRecord(handle, id, line, core::kWriteAdd);
        }
        case VatRegister::Receipts: break;
    }
    core::ReceiptsVatRowRecord line;
    line.month = month;
    line.dateKey = dateKey;
    line.description = data.description;
    line.outsideVatAmount = data.amount;
    line.accountId = data.accountId;
    line.registrationNumber = number;
    return core::WriteRecord(handle, id, line, core::kWriteAdd);
}

}  // namespace

RegistrationSave RegisterOutsideVatAmount(const OutsideVatData& data,
                                          const std::optional<ReplacedRegistration>& replacing) {
    const OpenedArchive targetOpen(data.target);
    std::optional<OpenedArchive> replacedOpen;
    if (replacing && replacing->vatRegister != data.target)
        replacedOpen.emplace(replacing->vatRegister);
    if (!targetOpen.opened() || (replacedOpen && !replacedOpen->opened()))
        return {SaveResult::Failed, {}};
    std::vector<std::int32_t> handles{core::gCounterFile, *Info(data.target).handle};
    if (replacedOpen) handles.push_back(*Info(replacing->vatRegister).handle);
    core::SaveScope save({kCounter}, handles);
    if (!save.started()) return {SaveResult::ArchiveInUse, {}};
    if (replacing) {
        const SaveResult removed = RemoveLine(replacing->vatRegister, replacing->number, replacing->lineId);
        if (removed != SaveResult::Saved) return {removed, {}};
    }
    const Positions at = PositionsOf(data.target);
    QString number;
    for (;;) {
        const std::int32_t value = core::DrawCounter(kCounter, at.counterRead, at.counterWrite);
        if (save.failed()) return {SaveResult::Failed, {}};
        number = RegistrationNumber(value);
        const int status = AddLine(data, core::BlankDigitsKey(value), number);
        if (status == isam::kDuplicate) continue;
        if (core::CheckStatus(status, core::kOpWrite, Info(data.target).archive, at.add) != 0)
            return {SaveResult::Failed, {}};
        break;
    }
    if (save.Commit(Info(data.target).archive, kCommitPosition) != isam::kOk)
        return {SaveResult::Failed, {}};
    return {SaveResult::Saved, number};
}

LoadedOutsideVat LoadOutsideVatAmount(VatRegister vatRegister, const QString& number) {
    LoadedOutsideVat loaded;
    loaded.data.target = vatRegister;
    const OpenedArchive open(vatRegister);
    if (!open.opened()) return loaded;
    const int field = Info(vatRegister).numberField;
    RegisterLine line;
    int status = ReadLine(vatRegister, field, core::kReadFind, number, line);
    while (status == 0 && line.registrationNumber == number) {
        if (line.outsideVat != 0) {
            loaded.found = true;
            loaded.lineId = line.id;
            loaded.data.date = line.registrationDate;
            loaded.data.description = line.description;
            loaded.data.amount = line.outsideVat;
            loaded.data.accountId = line.accountId;
            if (!line.accountId.isEmpty() &&
                core::ReadRecord(core::gChartFile, 0, core::kReadFind, line.accountId,
                                 core::gChartEntryReadBuffer) == 0)
                loaded.accountText = core::gChartEntryReadBuffer.description;
            break;
        }
        status = ReadLine(vatRegister, field, core::kReadNext, QString(), line);
    }
    return loaded;
}

SaveResult DeleteOutsideVatAmount(const ReplacedRegistration& registration) {
    const OpenedArchive open(registration.vatRegister);
    if (!open.opened()) return SaveResult::Failed;
    core::SaveScope save({}, {*Info(registration.vatRegister).handle});
    if (!save.started()) return SaveResult::ArchiveInUse;
    const SaveResult removed = RemoveLine(registration.vatRegister, registration.number, registration.lineId);
    if (removed != SaveResult::Saved) return removed;
    if (save.Commit(Info(registration.vatRegister).archive, kDeleteCommitPosition) != isam::kOk)
        return SaveResult::Failed;
    return SaveResult::Saved;
}

}  // namespace receipts
