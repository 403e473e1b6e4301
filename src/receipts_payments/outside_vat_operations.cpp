/*
 * Registers, reloads and cancels the single register line of an amount outside VAT. A registration
 * opens its archives, starts the save scope, removes the replaced line if there is one, adds the
 * new line under a drawn key and commits last. An early return skips the commit, so the removal
 * and the add take effect together or not at all. Loading writes nothing and hands back the line
 * id, which a later registration or deletion passes to RemoveLine with the register and number.
 */
#include "receipts_payments/outside_vat_operations.h"

#include "core/archive_status.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/records/company_year_records.h"
#include "core/save_scope.h"
#include "core/store/open_archives.h"
#include "core/store/register_lines.h"
#include "core/value_domains.h"

namespace receipts_payments {

namespace {

namespace store = core::store;

const QString kCounter = QStringLiteral("iv");
constexpr int kCommitPosition = 3111;
constexpr int kDeleteCommitPosition = 3112;
constexpr int kLoadReadPosition = 24044;

// The counter's read and write and the add of the line: the purchase line is added at the
// sales register's draw positions, as the amounts outside VAT always were.
core::StorePositions PositionsOf(VatRegister vatRegister) {
    switch (vatRegister) {
        case VatRegister::Purchases: return {244, 245, 268};
        case VatRegister::Sales: return {244, 245, 246};
        case VatRegister::Receipts: break;
    }
    // Receipts breaks out of the switch and lands here; AddOutsideVatLine handles that register
    // the same way, after its own switch.
    return {295, 296, 297};
}

// The line of the amount (its registration number set when its key is drawn).
store::RegisterLine OutsideVatLine(const OutsideVatData& data) {
    store::RegisterLine line;
    // Relies on the "dd/mm/yyyy" form: two characters from index 3 are the month, so "15/04/2024"
    // gives "04".
    line.month = data.date.mid(3, 2);
    const QString dateKey = core::DateToKey(data.date);
    // Purchases after every protocol of the day; sales by the date alone; receipts by the date.
    line.orderKey = data.target == VatRegister::Purchases ? dateKey + QStringLiteral("99999") : dateKey;
    if (data.target != VatRegister::Receipts) line.registrationDate = data.date;
    line.description = data.description;
    line.outsideVat = data.amount;
    line.accountId = data.accountId;
    return line;
}

// Adds the line under the next free value of "iv", which is also its registration number.
store::Added AddOutsideVatLine(const OutsideVatData& data, QString& number) {
    store::RegisterLine line = OutsideVatLine(data);
    const store::DrawnKeySpec spec{"iv", store::KeyForm::BlankDigits, PositionsOf(data.target)};
    // Generic in the row because each register has its own record type. The key is padded with
    // blanks, so it is trimmed before conversion: "   42" becomes 42. If a taken key is passed
    // over, the next call overwrites both the row's number and the caller's, which keeps the two
    // equal to the key finally used.
    const auto numbered = [&](auto& row, const QString& key) {
        number = RegistrationNumber(key.trimmed().toInt());
        row.registrationNumber = number;
    };
    switch (data.target) {
        case VatRegister::Purchases: {
            core::PurchaseVatRowRecord row = store::PurchaseRowOf(line);
            return store::AddUnderDrawnKey(spec, row, numbered);
        }
        case VatRegister::Sales: {
            core::SalesVatRowRecord row = store::SalesRowOf(line);
            return store::AddUnderDrawnKey(spec, row, numbered);
        }
        case VatRegister::Receipts: break;
    }
    core::ReceiptsVatRowRecord row = store::ReceiptsRowOf(line);
    return store::AddUnderDrawnKey(spec, row, numbered);
}

}  // namespace

RegistrationSave RegisterOutsideVatAmount(const OutsideVatData& data,
                                          const std::optional<ReplacedRegistration>& replacing) {
    if (!core::AmountsAccepted({data.amount})) return {SaveResult::Failed, {}};
    std::vector<store::ArchiveUse> uses{store::Archive::Counters, store::RegisterArchive(data.target)};
    // A revision that moves an amount from purchases to sales touches both registers, so both must
    // be open and in the batch; when the register is unchanged it is already listed.
    if (replacing && replacing->vatRegister != data.target)
        uses.emplace_back(store::RegisterArchive(replacing->vatRegister));
    const store::OpenArchives open(uses);
    if (!open.opened()) return {SaveResult::Failed, {}};
    core::SaveScope save({kCounter}, open.Archives());
    if (!save.started()) return {SaveResult::ArchiveInUse, {}};
    if (replacing) {
        // The old line goes before a new number is drawn, so a line already gone ends the save
        // here, with RemoveLine's own result passed on for the caller to tell apart from a
        // failure.
        const SaveResult removed = RemoveLine(replacing->vatRegister, replacing->number, replacing->lineId);
        if (removed != SaveResult::Saved) return {removed, {}};
    }
    QString number;
    if (AddOutsideVatLine(data, number).failureReported) return {SaveResult::Failed, {}};
    if (save.Commit(store::RegisterNumber(data.target), kCommitPosition) != isam::kOk)
        return {SaveResult::Failed, {}};
    return {SaveResult::Saved, number};
}

LoadedOutsideVat LoadOutsideVatAmount(VatRegister vatRegister, const QString& number) {
    LoadedOutsideVat loaded;
    loaded.data.target = vatRegister;
    const store::OpenArchives open({store::RegisterArchive(vatRegister)});
    if (!open.opened()) {
        loaded.status = open.status();  // told by the open
        return loaded;
    }
    const store::RegistrationLines registration = store::LinesOfRegistration(vatRegister, number);
    if (store::ReportIfFailed(registration, store::RegisterNumber(vatRegister),
                              kLoadReadPosition)) {
        loaded.status = registration.status;
        return loaded;
    }
    // Other lines of the same number are skipped: with amounts outside VAT of 0, -150 and 80, the
    // second line is loaded and the third is not looked at.
    for (const RegisterLine& line : registration.lines) {
        if (line.outsideVat == 0) continue;
        loaded.found = true;
        loaded.lineId = line.id;
        loaded.data.date = line.registrationDate;
        loaded.data.description = line.description;
        loaded.data.amount = line.outsideVat;
        loaded.data.accountId = line.accountId;
        if (!line.accountId.isEmpty()) {
            const auto account = store::FindId<core::ChartEntryRecord>(line.accountId);
            // At this point `found` and the data are already filled, so a caller must test
            // `status` before `found`. An id without a chart entry is no failure: the id is kept
            // and the text stays empty.
            if (store::ReportIfFailed(account, core::kArchiveChart, kLoadReadPosition)) {
                loaded.status = account.status;
                return loaded;
            }
            if (account) loaded.accountText = account->description;
        }
        break;
    }
    return loaded;
}

SaveResult DeleteOutsideVatAmount(const ReplacedRegistration& registration) {
    const store::OpenArchives open({store::RegisterArchive(registration.vatRegister)});
    if (!open.opened()) return SaveResult::Failed;
    // No counter is named, since a cancellation draws no number; only the register takes part in
    // the batch.
    core::SaveScope save({}, open.Archives());
    if (!save.started()) return SaveResult::ArchiveInUse;
    const SaveResult removed = RemoveLine(registration.vatRegister, registration.number, registration.lineId);
    if (removed != SaveResult::Saved) return removed;
    if (save.Commit(store::RegisterNumber(registration.vatRegister), kDeleteCommitPosition) != isam::kOk)
        return SaveResult::Failed;
    return SaveResult::Saved;
}

}  // namespace receipts_payments
