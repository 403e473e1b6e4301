#include "receipts_payments/receipts_operations.h"

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/save_scope.h"

namespace receipts {

namespace {

constexpr int kNumberReadPosition = 295;
constexpr int kNumberWritePosition = 296;
constexpr int kLineAddPosition = 297;
constexpr int kDocumentLineAddPosition = 300;
constexpr int kCommitPosition = 3103;
constexpr int kDeleteCommitPosition = 3104;

const QString kRegisterCounter = QStringLiteral("iv");
const QString kLineCounter = QStringLiteral("dati");

QString RateOfCode(const QString& code) {
    core::VatCodeRecord vatCode;
    core::ReadRecord(core::gVatCodeFile, 1, core::kReadFind, code, vatCode);
    return core::NumberText(vatCode.rate);
}

bool AddReceiptsLine(const ReceiptsData& data, const ReceiptsRow& row, const QString& number) {
    core::ReceiptsVatRowRecord line;
    line.month = data.date.mid(3, 2);
    line.dateKey = core::DateToKey(data.date);
    line.description = data.description;
    line.taxableAmount = row.taxable;
    line.vatCode = row.vatCode;
    line.vatRate = RateOfCode(row.vatCode);
    line.vatAmount = row.vat;
    line.accountId = row.accountId;
    line.registrationNumber = number;
    core::gReceiptsVatRowWriteBuffer = line;
    core::StoreReceiptsVatRowRetry();
    return core::CheckStatus(core::gIsamStatus, core::kOpWrite, core::kArchiveReceiptsVat,
                             kLineAddPosition) == 0;
}

bool AddDocumentLine(const ReceiptsRow& row, const QString& number) {
    core::gDocumentLineWriteBuffer = {number, row.accountText, row.taxableText, row.vatCode,
                                      row.vatText};
    core::StoreDocumentLineRetry();
    return core::CheckStatus(core::gIsamStatus, core::kOpWrite, core::kArchiveDocumentLines,
                             kDocumentLineAddPosition) == 0;
}

}  // namespace

RegistrationSave RegisterReceipts(const ReceiptsData& data, const QString& replacing) {
    const OpenedArchive receiptsOpen(VatRegister::Receipts);
    const OpenedArchive linesOpen(core::OpenDocumentLinesFile, core::CloseDocumentLinesFile);
    if (!receiptsOpen.opened() || !linesOpen.opened()) return {SaveResult::Failed, {}};
    core::SaveScope save({kRegisterCounter, kLineCounter},
                         {core::gCounterFile, core::gReceiptsVatFile, core::gDocumentLinesFile});
    if (!save.started()) return {SaveResult::ArchiveInUse, {}};
    if (!replacing.isEmpty()) {
        const SaveResult removed = RemoveRegistration(VatRegister::Receipts, replacing);
        if (removed != SaveResult::Saved) return {removed, {}};
    }
    const QString number = RegistrationNumber(
        core::DrawCounter(kRegisterCounter, kNumberReadPosition, kNumberWritePosition));
    if (save.failed()) return {SaveResult::Failed, {}};
    for (const ReceiptsRow& row : data.rows) {
        if (row.taxable != 0 && !AddReceiptsLine(data, row, number))
            return {SaveResult::Failed, {}};
    }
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
        const OpenedArchive open(VatRegister::Receipts);
        RegisterLine line;
        if (open.opened() &&
            ReadLine(VatRegister::Receipts, Info(VatRegister::Receipts).numberField,
                     core::kReadFind, number, line) == 0) {
            loaded.date = line.registrationDate;
            loaded.description = line.description;
        }
    }
    const OpenedArchive open(core::OpenDocumentLinesFile, core::CloseDocumentLinesFile);
    if (!open.opened()) return loaded;
    core::DocumentLineRecord documentLine;
    int status = core::ReadRecord(core::gDocumentLinesFile, 1, core::kReadFind, number, documentLine);
    while (status == 0 && documentLine.registrationNumber == number &&
           loaded.rows.size() < kReceiptsRows) {
        ReceiptsRow row;
        row.accountText = documentLine.accountText;
        row.taxableText = documentLine.taxableText;
        row.vatCode = documentLine.vatCode;
        row.vatText = documentLine.vatAmountText;
        loaded.rows.push_back(row);
        status = core::ReadRecord(core::gDocumentLinesFile, 1, core::kReadNext, QString(),
                                  documentLine);
    }
    return loaded;
}

SaveResult DeleteReceipts(const QString& number) {
    const OpenedArchive receiptsOpen(VatRegister::Receipts);
    if (!receiptsOpen.opened()) return SaveResult::Failed;
    core::SaveScope save({}, {core::gReceiptsVatFile});
    if (!save.started()) return SaveResult::ArchiveInUse;
    const SaveResult removed = RemoveRegistration(VatRegister::Receipts, number);
    if (removed != SaveResult::Saved) return removed;
    if (save.Commit(core::kArchiveReceiptsVat, kDeleteCommitPosition) != isam::kOk)
        return SaveResult::Failed;
    return SaveResult::Saved;
}

}  // namespace receipts
