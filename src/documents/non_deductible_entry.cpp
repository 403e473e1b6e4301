#include "documents/non_deductible_entry.h"

#include <QFile>
#include <QStringDecoder>

#include "accounts/chart_access.h"
#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/save_scope.h"
#include "core/session.h"
#include "documents/row_vat.h"

namespace documents {

using platform::Currency;

namespace {

constexpr int kCounterReadPosition = 244;
constexpr int kCounterWritePosition = 245;
constexpr int kLineAddPosition = 268;

QString DescriptionFile() { return core::gDataDir + QStringLiteral("des.dat"); }

}  // namespace

NonDeductibleShare NonDeductibleShareOf(const std::vector<DocumentRow>& rows) {
    NonDeductibleShare share;
    bool accountTaken = false;
    for (const DocumentRow& row : rows) {
        if (row.vatCode.isEmpty() || FindVatCode(row.vatCode) != 0 ||
            core::gVatCodeReadBuffer.nonDeductiblePercent <= 0)
            continue;
        share.vat += row.vat;
        if (!accountTaken && !row.accountText.isEmpty()) {
            share.account = row.accountText;
            accountTaken = true;
        }
    }
    return share;
}

EntryResult RegisterNonDeductibleVatEntry(const NonDeductibleEntryData& entry) {
    EntryResult result;
    const QString error = QStringLiteral("Errore");
    if (entry.account.isEmpty()) {
        result.outcome = SaveOutcome::Refused;
        result.refusal = {QStringLiteral("NON E' STATO INSERITO IL CONTO"), error, true,
                          Field::EntryAccount};
        return result;
    }
    if (entry.description.isEmpty()) {
        result.outcome = SaveOutcome::Refused;
        result.refusal = {QStringLiteral("NON E' STATA INSERITA LA CAUSALE"), error, true,
                          Field::EntryDescription};
        return result;
    }
    QString accountId;
    if (accounts::chart::FindByDescription(entry.account, &accountId) != 0 ||
        core::gChartEntryReadBuffer.entryType != QLatin1String(accounts::chart::kAccount)) {
        result.outcome = SaveOutcome::Refused;
        result.refusal = {QString(), QString(), true, Field::EntryAccount};
        return result;
    }

    core::OpenPurchaseVatFile();
    if (core::gIsamStatus != 0) return result;
    {
        core::SaveScope save({QStringLiteral("iv")}, {core::gCounterFile, core::gPurchaseVatFile});
        if (!save.started()) {
            result.outcome = save.archiveInUse() ? SaveOutcome::NotSaved : SaveOutcome::Failed;
        } else {
            const std::int32_t value = core::DrawCounter(QStringLiteral("iv"), kCounterReadPosition,
                                                         kCounterWritePosition);
            if (!save.failed()) {
                core::PurchaseVatRowRecord line;
                line.registrationMonth = entry.registrationDate.mid(3, 2);
                line.registrationDate = entry.registrationDate;
                line.nonVatAmount = entry.amount.ToDouble();
                line.accountId = accountId;
                line.description = entry.description;
                line.registerKey = core::DateToKey(entry.registrationDate) + FiveDigits(entry.protocol);
                line.registrationNumber = core::ZeroPaddedKey(value, 8);
                core::gPurchaseVatRowWriteBuffer = line;
                core::WriteRecord(core::gPurchaseVatFile, core::BlankDigitsKey(value), line,
                                  core::kWriteAdd);
                if (core::gIsamStatus == isam::kDuplicate)
                    core::StorePurchaseVatRowRetry(
                        {kCounterReadPosition, kCounterWritePosition, kLineAddPosition});
                else
                    core::CheckIsamStatus(core::kOpWrite, core::kArchivePurchaseVat,
                                          kLineAddPosition);
                if (!save.failed() &&
                    save.Commit(core::kArchivePurchaseVat, kLineAddPosition) == isam::kOk) {
                    result.outcome = SaveOutcome::Saved;
                    result.registrationNumber = line.registrationNumber;
                }
            }
        }
    }
    core::ClosePurchaseVatFile();
    if (result.outcome == SaveOutcome::Saved) WriteDefaultEntryDescription(entry.description);
    return result;
}

QString ReadDefaultEntryDescription() {
    QFile file(DescriptionFile());
    if (!file.open(QIODevice::ReadOnly)) return QString();
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(line);
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(line);
}

void WriteDefaultEntryDescription(const QString& description) {
    QFile file(DescriptionFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write(description.toUtf8() + "\r\n");
}

}  // namespace documents
