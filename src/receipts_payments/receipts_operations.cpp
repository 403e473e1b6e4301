/*
 * Turns a day's receipts into register lines and document lines under a freshly drawn number,
 * reads such a registration back for revision, and cancels it. Registering checks the amounts and
 * reads the rates first, then opens the archives, takes the counter locks through the save scope,
 * removes the replaced lines if asked, draws the number and writes both kinds of line. The work
 * counts only once the scope's Commit succeeds; an earlier return leaves it uncommitted. Loading
 * takes the date and description from the register but the rows from the document lines, which
 * hold the texts as typed.
 */
#include "receipts_payments/receipts_operations.h"

#include "core/archive_status.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/records/vat_code_record.h"
#include "core/save_scope.h"
#include "core/store/document_lines.h"
#include "core/store/open_archives.h"
#include "core/store/range_scan.h"
#include "core/value_domains.h"
#include "receipts_payments/entry_checks.h"
#include "vat_codes/vat_code_lookup.h"

namespace receipts_payments {

namespace {

namespace store = core::store;

constexpr int kNumberReadPosition = 295;
constexpr int kNumberWritePosition = 296;
constexpr int kLineAddPosition = 297;
constexpr int kDocumentLineAddPosition = 300;
constexpr int kCommitPosition = 3103;
constexpr int kDeleteCommitPosition = 3104;
constexpr int kLoadReadPosition = 24043;

const QString kRegisterCounter = QStringLiteral("iv");
const QString kLineCounter = QStringLiteral("dati");

// The rate of the code in the table (" 0" for a code that is not there); failed() when the
// code is not found in a table that could not be read (nothing checked).
store::Answer<QString> RateOfCode(vat_codes::VatCodeLookup& codes, const QString& code) {
    const core::VatCodeRecord* vatCode = codes.Find(code);
    // A null record can mean an absent code or an unread table, and failed() tells them apart. An
    // empty code needs no table, so it gets rate 0 even when the table could not be read.
    if (vatCode == nullptr && !core::IsEmptyVatCode(code) && codes.failed())
        return {{}, codes.status()};
    return {core::NumberText(vatCode != nullptr ? vatCode->rate : 0.0)};
}

bool AddReceiptsLine(const ReceiptsData& data, const ReceiptsRow& row, const QString& rate,
                     const QString& number) {
    RegisterLine line;
    // In "dd/mm/yyyy" the month is the two characters from index 3: "07/11/..." gives "11".
    line.month = data.date.mid(3, 2);
    line.orderKey = core::DateToKey(data.date);
    line.description = data.description;
    line.taxable = row.taxable;
    line.vatCode = row.vatCode;
    line.vatRate = rate;
    line.vat = row.vat;
    line.accountId = row.accountId;
    line.registrationNumber = number;
    return core::CheckStatus(store::AddLine(VatRegister::Receipts, line).status, core::kOpWrite,
                             core::kArchiveReceiptsVat, kLineAddPosition) == 0;
}

// Stores the taxable and VAT fields as text, not as numbers, so that LoadReceipts can show the row
// again just as it was entered.
bool AddDocumentLine(const ReceiptsRow& row, const QString& number) {
    const store::Added added = store::AddDocumentLine(
        {number, row.accountText, row.taxableText, row.vatCode, row.vatText});
    return core::CheckStatus(added.status, core::kOpWrite, core::kArchiveDocumentLines,
                             kDocumentLineAddPosition) == 0;
}

}  // namespace

RegistrationSave RegisterReceipts(const ReceiptsData& data, const QString& replacing) {
    // One refused amount refuses the whole registration here, before an archive is opened or a
    // counter locked.
    for (const ReceiptsRow& row : data.rows) {
        if (!core::AmountsAccepted({row.taxable, row.vat})) return {SaveResult::Failed, {}};
    }
    // The rows' rates, from the code table as it stands, read before the locks.
    vat_codes::VatCodeLookup codes = vat_codes::ReadTypedCodeLookup();
    // Runs parallel to data.rows: each row adds exactly one rate, even a row that gets no register
    // line, because rates[i] is later read with the row's own index.
    std::vector<QString> rates;
    for (const ReceiptsRow& row : data.rows) {
        const store::Answer<QString> rate = RateOfCode(codes, row.vatCode);
        // A rate that could not be read is never stored as " 0".
        if (store::ReportIfFailed(rate, core::kArchiveVatCodes, kCodeTableReadPosition))
            return {SaveResult::Failed, {}};
        rates.push_back(rate.value);
    }
    const store::OpenArchives open(
        {store::Archive::Counters, store::Archive::ReceiptsVat, store::Archive::DocumentLines});
    if (!open.opened()) return {SaveResult::Failed, {}};
    // Both counters are locked together before the first change; a scope that did not start is
    // answered as ArchiveInUse, not as a failure.
    core::SaveScope save({kRegisterCounter, kLineCounter}, open.Archives());
    if (!save.started()) return {SaveResult::ArchiveInUse, {}};
    // Removal comes before the draw, so a registration that is already gone ends the save without
    // using up a number. It shares the scope with the new lines, so the old ones are not lost if a
    // later write fails.
    if (!replacing.isEmpty()) {
        const SaveResult removed = RemoveRegistration(VatRegister::Receipts, replacing);
        if (removed != SaveResult::Saved) return {removed, {}};
    }
    const std::optional<std::int32_t> drawn =
        core::DrawCounter(kRegisterCounter, kNumberReadPosition, kNumberWritePosition);
    if (!drawn || save.failed()) return {SaveResult::Failed, {}};
    const QString number = RegistrationNumber(*drawn);
    for (std::size_t i = 0; i < data.rows.size(); ++i) {
        const ReceiptsRow& row = data.rows[i];
        // The taxable amount alone decides: a row with taxable 0 gets no register line even if its
        // VAT is not 0.
        if (row.taxable != 0 && !AddReceiptsLine(data, row, rates[i], number))
            return {SaveResult::Failed, {}};
    }
    // The account decides here, independently of the first loop. A row with an account and taxable
    // 0 gets only a document line; one with an amount and no account gets only a register line.
    for (const ReceiptsRow& row : data.rows) {
        if (!row.accountText.isEmpty() && !AddDocumentLine(row, number))
            return {SaveResult::Failed, {}};
    }
    if (save.Commit(core::kArchiveReceiptsVat, kCommitPosition) != isam::kOk)
        return {SaveResult::Failed, {}};
    return {SaveResult::Saved, number};
}

LoadedReceipts LoadReceipts(const QString& number) {
    LoadedReceipts loaded;
    {
        // The inner block ends the register's scope before the document lines are opened, so the
        // two are not held open together.
        const store::OpenArchives open({store::Archive::ReceiptsVat});
        if (!open.opened()) {
            loaded.status = open.status();  // told by the open
            return loaded;
        }
        const store::RegistrationLines registration =
            store::LinesOfRegistration(VatRegister::Receipts, number);
        if (store::ReportIfFailed(registration, core::kArchiveReceiptsVat, kLoadReadPosition)) {
            loaded.status = registration.status;
            return loaded;
        }
        // A registration without register lines is not an error: date and description stay empty,
        // status stays 0 and the rows are still read.
        if (!registration.lines.empty()) {
            loaded.date = registration.lines.front().registrationDate;
            loaded.description = registration.lines.front().description;
        }
    }
    const store::OpenArchives open({store::Archive::DocumentLines});
    if (!open.opened()) {
        loaded.status = open.status();
        return loaded;
    }
    loaded.status = store::ForEachInRange<core::DocumentLineRecord>(
        core::DocumentLineRecord::kRegistrationNumberIndex, store::KeyRange::Prefix(number),
        [&](const core::DocumentLineRecord& documentLine) {
            // The range goes by prefix, so it may run on into longer keys; the first record whose
            // number is not exactly this one ends the scan.
            if (documentLine.registrationNumber != number) return false;
            // The account id and both numeric amounts are left empty or 0, since only texts are
            // stored; whoever registers the rows again has to work them out anew.
            loaded.rows.push_back({documentLine.accountText, {}, 0, documentLine.taxableText,
                                   documentLine.vatCode, 0, documentLine.vatAmountText});
            // Returning false stops the scan: after the ninth row the size is 9, no longer below
            // kReceiptsRows, and further lines are not read.
            return loaded.rows.size() < kReceiptsRows;
        });
    // Fewer rows than registered would be registered again as fewer.
    if (store::ReportIfFailed(loaded.status, core::kArchiveDocumentLines, kLoadReadPosition))
        loaded.rows.clear();
    return loaded;
}

SaveResult DeleteReceipts(const QString& number) {
    const store::OpenArchives open({store::Archive::ReceiptsVat});
    if (!open.opened()) return SaveResult::Failed;
    // No counter is named because a cancellation draws no number.
    core::SaveScope save({}, open.Archives());
    if (!save.started()) return SaveResult::ArchiveInUse;
    const SaveResult removed = RemoveRegistration(VatRegister::Receipts, number);
    if (removed != SaveResult::Saved) return removed;
    if (save.Commit(core::kArchiveReceiptsVat, kDeleteCommitPosition) != isam::kOk)
        return SaveResult::Failed;
    return SaveResult::Saved;
}

}  // namespace receipts_payments
