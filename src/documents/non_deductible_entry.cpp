/*
 * Turns the non-deductible VAT of a purchase invoice into a register line of its own.
 * NonDeductibleShareOf works out the amount and account to offer from the invoice's rows;
 * RegisterNonDeductibleVatEntry takes the confirmed entry, refuses what is missing or out of range
 * before any lock, then draws the number and adds the line in one batch. The description travels
 * through a small file: it is written after a committed entry and read back as the next default.
 */
#include "documents/non_deductible_entry.h"

#include <QStringDecoder>

#include "accounts/chart_access.h"
#include "core/archive_status.h"
#include "core/counters.h"
#include "core/data_file_refusal.h"
#include "core/dates.h"
#include "core/save_scope.h"
#include "core/session.h"
#include "core/store/chart.h"
#include "core/store/open_archives.h"
#include "core/value_domains.h"
#include "platform/small_file.h"
#include "vat_codes/vat_code_lookup.h"

namespace documents {

using platform::Currency;

namespace {

constexpr int kCounterReadPosition = 244;
constexpr int kCounterWritePosition = 245;
constexpr int kLineAddPosition = 268;
constexpr int kAccountFindPosition = 24017;

QString DescriptionFile() { return core::gDataDir + QStringLiteral("des.dat"); }

}  // namespace

core::store::Answer<NonDeductibleShare> NonDeductibleShareOf(const std::vector<DocumentRow>& rows) {
    core::store::Answer<NonDeductibleShare> share;
    bool accountTaken = false;
    vat_codes::VatCodeLookup codes = vat_codes::ReadTypedCodeLookup();
    for (const DocumentRow& row : rows) {
        const core::VatCodeRecord* code = codes.Find(row.vatCode);
        // Find answers null both for an unknown code and for an unread table. Only failed() tells
        // them apart, and without this return an unread table would pass for an invoice with no
        // non-deductible VAT. A row without a code needs no table, so it never fails the share.
        if (code == nullptr && !core::IsEmptyVatCode(row.vatCode) && codes.failed())
            return {{}, codes.status()};
        // The percentage only selects the row, whose VAT then counts whole: 22,00 at 40 percent
        // and 10,00 at 100 percent give 32,00. Unknown codes are skipped like deductible ones.
        if (code == nullptr || code->nonDeductiblePercent <= 0) continue;
        share.value.vat += row.vat;
        // Rows skipped above never supply the account, even when they have one; a selected row
        // without an account leaves the choice to the next.
        if (!accountTaken && !row.accountText.isEmpty()) {
            share.value.account = row.accountText;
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
    // The amount is the sum of the invoice's non-deductible VAT: a total's.
    if (!core::InDomain(core::Domain::Total, entry.amount)) {
        result.outcome = SaveOutcome::Refused;
        result.refusal = {core::kBeyondDomainText, error, true, Field::Stay};
        return result;
    }
    const auto account = core::store::FindEntry(entry.account, accounts::chart::kAccount);
    if (core::store::ReportIfFailed(account, core::kArchiveChart, kAccountFindPosition)) {
        result.outcome = SaveOutcome::NotSaved;
        return result;
    }
    // An account that was read for but not found gives a beep without a message and sends the
    // focus back to the account.
    if (!account) {
        result.outcome = SaveOutcome::Refused;
        result.refusal = {QString(), QString(), true, Field::EntryAccount};
        return result;
    }

    {
        namespace store = core::store;
        // Declared before the save so that it is destroyed after it: the batch and its lock end
        // while the archives are still open. The returns and fall-throughs below that set no
        // outcome leave it at Failed.
        const store::OpenArchives open({store::Archive::Counters, store::Archive::PurchaseVat});
        if (!open.opened()) return result;
        core::SaveScope save({QStringLiteral("iv")}, open.Archives());
        if (!save.started()) {
            result.outcome = save.archiveInUse() ? SaveOutcome::NotSaved : SaveOutcome::Failed;
        } else {
            const std::optional<std::int32_t> drawn = core::DrawCounter(
                QStringLiteral("iv"), kCounterReadPosition, kCounterWritePosition);
            if (drawn && !save.failed()) {
                const std::int32_t value = *drawn;
                core::PurchaseVatRowRecord line;
                // The month is cut from "dd/mm/yyyy": "14/03/2025" gives "03".
                line.registrationMonth = entry.registrationDate.mid(3, 2);
                line.registrationDate = entry.registrationDate;
                line.nonVatAmount = entry.amount.ToDouble();
                line.accountId = account.id;
                line.description = entry.description;
                // Date key first, then the protocol in five digits, so the entry sorts beside the
                // invoice's lines. RenumberProtocols rebuilds the key in this same form; change
                // both together.
                line.registerKey = core::DateToKey(entry.registrationDate) + FiveDigits(entry.protocol);
                line.registrationNumber = core::ZeroPaddedKey(value, 8);
                // Under the number's own key, or a key drawn again when that one is taken
                // (the line keeps the number).
                const int status = store::Add(core::BlankDigitsKey(value), line);
                // A taken key is not an error here, so it must not reach CheckStatus. Whichever
                // branch runs, its failure is picked up through save.failed() below, before the
                // commit.
                if (status == isam::kDuplicate)
                    store::AddLine(store::VatRegister::Purchases, store::LineOf(line),
                                   {kCounterReadPosition, kCounterWritePosition, kLineAddPosition});
                else
                    core::CheckStatus(status, core::kOpWrite, core::kArchivePurchaseVat,
                                      kLineAddPosition);
                if (!save.failed() &&
                    save.Commit(core::kArchivePurchaseVat, kLineAddPosition) == isam::kOk) {
                    result.outcome = SaveOutcome::Saved;
                    result.registrationNumber = line.registrationNumber;
                }
            }
        }
    }
    // Outside the block, so no lock or batch is held while the file is written, and the
    // registration stands whatever becomes of the file.
    if (result.outcome == SaveOutcome::Saved) WriteDefaultEntryDescription(entry.description);
    return result;
}

QString ReadDefaultEntryDescription() {
    // Read as the data folder's other small files: a link, a pipe or a huge file planted at its
    // name gives no description rather than a read through the link or a wait.
    const platform::SmallFile file =
        platform::ReadDataFolderFile(DescriptionFile(), platform::kSmallFileLimit);
    if (!file.read()) return QString();
    const qsizetype end = file.bytes.indexOf('\n');
    // The cut keeps the line feed and the loop strips it with the carriage return:
    // "Spese\r\naltro" leaves "Spese". Without a line feed the whole content is the line.
    QByteArray line = end < 0 ? file.bytes : file.bytes.left(end + 1);
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    // Stateless makes a sequence cut short at the end count as an error, so a Latin-1 text ending
    // in an accented letter falls through to the Latin-1 reading.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(line);
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(line);
}

void WriteDefaultEntryDescription(const QString& description) {
    core::RefuseUnwritable(platform::ReplaceDataFile(DescriptionFile(), description.toUtf8() + "\r\n"));
}

}  // namespace documents
