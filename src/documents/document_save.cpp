#include "documents/document_save.h"

#include <cstdlib>

#include "accounts/chart_access.h"
#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/counters.h"
#include "core/date_field.h"
#include "core/dates.h"
#include "core/save_scope.h"
#include "deadlines/deadline_generation.h"
#include "documents/document_archives.h"
#include "documents/registration_revision.h"
#include "documents/row_vat.h"

namespace documents {

using platform::Currency;

namespace {

// The read of "prot1" under the lock, before it is raised.
constexpr int kProtocolReadPosition = 274;

const QString kProtocolCounter = QStringLiteral("prot1");

CheckResult Refused(const QString& text, const QString& title, Field field, int row = -1,
                    bool beep = true) {
    return {false, {text, title, beep, field, row}};
}

const QString kError = QStringLiteral("Errore");

// Looks the five-digit number up on key 2 of the register, which the caller has open.
bool Registered(Register registerKind, const QString& fiveDigits) {
    if (registerKind == Register::Purchases)
        return core::ReadRecord(core::gPurchaseVatFile, 2, core::kReadFind, fiveDigits,
                                core::gPurchaseVatRowReadBuffer) == 0;
    return core::ReadRecord(core::gSalesVatFile, 2, core::kReadFind, fiveDigits,
                            core::gSalesVatRowReadBuffer) == 0;
}

QString DocumentKey(const DocumentMember& member, const DocumentData& document) {
    return FiveDigits(member.HasProtocol() ? document.protocol : document.documentNumber);
}

QString DuplicateText(const DocumentMember& member) {
    return member.HasProtocol() ? QStringLiteral("Protocollo già registrato")
                                : QStringLiteral("Fattura già registrata");
}

Field NumberField(const DocumentMember& member) {
    return member.HasProtocol() ? Field::Protocol : Field::DocumentNumber;
}

} // namespace

bool RegisteredElsewhere(Register registerKind, const QString& fiveDigits,
                         const QString& revisedRegistration) {
    const std::int32_t handle = RegisterHandle(registerKind);
    QString number;
    for (int op = core::kReadFind;; op = core::kReadNext) {
        QString key;
        if (registerKind == Register::Purchases) {
            core::PurchaseVatRowRecord line;
            if (core::ReadRecord(handle, 2, op, fiveDigits, line, nullptr, &key) != 0) return false;
            number = line.registrationNumber;
        } else {
            core::SalesVatRowRecord line;
            if (core::ReadRecord(handle, 2, op, fiveDigits, line, nullptr, &key) != 0) return false;
            number = line.registrationNumber;
        }
        if (key != fiveDigits) return false;
        if (revisedRegistration.isEmpty() || number != revisedRegistration) return true;
    }
}

bool RegisteredOutsideTheSave(Register registerKind, const QString& fiveDigits,
                              const QString& revisedRegistration) {
    if (registerKind == Register::Purchases) {
        core::OpenPurchaseVatFile();
        const bool found = core::gIsamStatus == 0 &&
                           RegisteredElsewhere(registerKind, fiveDigits, revisedRegistration);
        core::ClosePurchaseVatFile();
        return found;
    }
    core::OpenSalesVatFile();
    const bool found = core::gIsamStatus == 0 &&
                       RegisteredElsewhere(registerKind, fiveDigits, revisedRegistration);
    core::CloseSalesVatFile();
    return found;
}

namespace {

bool IsEntryOfType(const QString& description, const char* type, QString* id = nullptr) {
    return accounts::chart::FindByDescription(description, id) == 0 &&
           core::gChartEntryReadBuffer.entryType == QLatin1String(type);
}

CheckResult CheckTypedDocument(const DocumentMember& member, const DocumentData& document) {
    const QString documentDate =
        DefaultDocumentDate(document.documentDate, document.registrationDate);
    if (core::DateToKey(document.registrationDate) < core::DateToKey(documentDate))
        return Refused(QStringLiteral("La data di registrazione è precedente alla data del documento"),
                       QString(), Field::Stay);
    if (document.party.isEmpty())
        return Refused(QString::fromUtf8(member.partyMissing), kError, Field::Party);
    const QString number = member.HasProtocol() ? document.protocol : document.documentNumber;
    if (number.toLongLong() == 0)
        return Refused(member.HasProtocol()
                           ? QStringLiteral("NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO")
                           : QStringLiteral("NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO"),
                       kError, NumberField(member));
    if (member.earlyDuplicateCheck &&
        RegisteredOutsideTheSave(member.registerKind, FiveDigits(number),
                                 document.replacesRegistration))
        return Refused(DuplicateText(member), kError, NumberField(member));
    if (member.totalRequired && document.total <= Currency())
        return Refused(QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA"), kError,
                       Field::Total);
    if (member.taxableRequired) {
        bool anyTaxable = false;
        for (const DocumentRow& row : document.rows) anyTaxable |= !row.taxable.IsZero();
        if (!anyTaxable)
            return Refused(QStringLiteral("Non è stato inserito nessun imponibile"), kError,
                           Field::Stay, -1, false);
    }
    Currency rowsSum;
    for (const DocumentRow& row : document.rows) rowsSum += row.taxable + row.vat;
    Currency difference = document.total - rowsSum;
    if (difference < Currency()) difference = -difference;
    difference = difference.RoundHalfUpToCent();
    if (!difference.IsZero())
        return Refused(ImbalanceText(difference), QStringLiteral("SBILANCIO"), Field::Stay);
    for (int i = 0; i < static_cast<int>(document.rows.size()); ++i) {
        const DocumentRow& row = document.rows[i];
        const bool account = !row.accountText.isEmpty();
        const bool taxable = !row.taxable.IsZero();
        const bool vat = !row.vat.IsZero();
        const bool code = !row.vatCode.isEmpty();
        if (!member.accountColumn) {
            // Without line accounts: the code and the amounts alone.
            if (code && !taxable)
                return Refused(QStringLiteral("NON E' STATO INSERITO L'IMPONIBILE"), kError,
                               Field::Stay, i);
            if (taxable && !code)
                return Refused(QStringLiteral("E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA"),
                               kError, Field::VatCode, i);
            if (vat && !code)
                return Refused(QStringLiteral("E' STATO INSERITO UN IMPORTO IVA MA NON IL CODICE IVA"),
                               kError, Field::VatCode, i);
            continue;
        }
        if (account && !taxable)
            return Refused(QStringLiteral("E' STATO INSERITO IL CONTO MA NON L'IMPONIBILE"), kError,
                           Field::Taxable, i);
        if (!account && taxable)
            return Refused(QStringLiteral("E' STATO INSERITO L'IMPONIBILE MA NON IL CONTO "),
                           kError, Field::Account, i);
        if (taxable && !code)
            return Refused(QStringLiteral("E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA"),
                           kError, Field::VatCode, i);
        if (vat && !account)
            return Refused(QStringLiteral("E' STATO INSERITO UN IMPORTO IVA MA NON IL CONTO"),
                           kError, Field::Account, i);
        if (vat && !code)
            return Refused(QStringLiteral("E' STATO INSERITO UN IMPORTO IVA MA NON IL CODICE IVA"),
                           kError, Field::VatCode, i);
    }
    return {};
}

// What the windows checked on leaving each field, checked again against the archives.
CheckResult CheckAgainstArchives(const DocumentMember& member, const DocumentData& document) {
    const QString invalidDate = QStringLiteral("La data inserita non è valida");
    if (!core::IsValidMaskedDateInYear(document.registrationDate))
        return Refused(invalidDate, kError, Field::RegistrationDate);
    if (!core::IsValidMaskedDate(
            DefaultDocumentDate(document.documentDate, document.registrationDate)))
        return Refused(invalidDate, kError, Field::DocumentDate);
    if (!IsEntryOfType(document.party, member.partyType))
        return Refused(QString(), QString(), Field::Party);
    for (int i = 0; i < static_cast<int>(document.rows.size()); ++i) {
        const DocumentRow& row = document.rows[i];
        if (!row.accountText.isEmpty() && !IsEntryOfType(row.accountText, accounts::chart::kAccount))
            return Refused(QString(), QString(), Field::Account, i);
        if (row.vatCode.isEmpty()) continue;
        if (FindVatCode(row.vatCode) != 0 ||
            (member.nonDeductible == NonDeductibleRule::Refuse &&
             core::gVatCodeReadBuffer.nonDeductiblePercent > 0))
            return Refused(QString(), QString(), Field::VatCode, i);
    }
    return {};
}

// A row's register line, in the register's write record.
struct RowIds {
    QString accountId;
    QString vatRate;
};

// The fields that purchase and sales register lines share, named alike in both records.
template <class Line>
void FillRegisterLine(Line& line, const DocumentMember& member, const DocumentData& document,
                      const DocumentRow& row, const RowIds& ids, const QString& registrationNumber) {
    const bool negate = member.negateRegisterAmounts;
    line.registrationMonth = document.registrationDate.mid(3, 2);
    line.documentDate = DefaultDocumentDate(document.documentDate, document.registrationDate);
    line.taxableAmount = (negate ? -row.taxable : row.taxable).ToDouble();
    line.vatCode = row.vatCode;
    line.vatRate = ids.vatRate;
    line.vatAmount = (negate ? -row.vat : row.vat).ToDouble();
    line.registrationDate = document.registrationDate;
    line.accountId = ids.accountId;
    line.registrationNumber = registrationNumber;
    line.withoutLineAccounts = member.accountColumn ? 0.0 : 1.0;
    line.earlierYearCreditNote = member.earlierYearBox && document.earlierYearCreditNote ? 1.0 : 0.0;
}

void FillPurchaseLine(const DocumentMember& member, const DocumentData& document,
                      const DocumentRow& row, const QString& partyId, const RowIds& ids,
                      const QString& registrationNumber) {
    core::PurchaseVatRowRecord line;
    FillRegisterLine(line, member, document, row, ids, registrationNumber);
    line.protocol = FiveDigits(document.protocol);
    line.documentNumber = document.documentNumber;
    line.supplierId = partyId;
    line.registerKey = core::DateToKey(document.registrationDate) + line.protocol;
    core::gPurchaseVatRowWriteBuffer = line;
}

void FillSalesLine(const DocumentMember& member, const DocumentData& document,
                   const DocumentRow& row, const QString& partyId, const RowIds& ids,
                   const QString& registrationNumber) {
    core::SalesVatRowRecord line;
    FillRegisterLine(line, member, document, row, ids, registrationNumber);
    line.documentNumber = FiveDigits(document.documentNumber);
    line.customerId = partyId;
    line.registerKey = core::DateToKey(document.registrationDate) + line.documentNumber;
    core::gSalesVatRowWriteBuffer = line;
}

// "prot1" raised to the protocol when that is larger; it never goes down.
bool RaiseProtocolCounter(int protocol, int writePosition) {
    core::CounterRecord counter;
    const int status = core::ReadRecord(core::gCounterFile, 0, core::kReadFind, kProtocolCounter,
                                        counter);
    if (status != 0 && status != isam::kNotFound) {
        core::CheckIsamStatus(core::kOpRead, core::kArchiveCounters, kProtocolReadPosition);
        return false;
    }
    if (status == isam::kNotFound) counter = {};
    if (protocol <= counter.counterValue) return true;
    counter.counterValue = protocol;
    core::WriteRecord(core::gCounterFile, kProtocolCounter, counter, core::kWriteStore);
    core::CheckIsamStatus(core::kOpWrite, core::kArchiveCounters, writePosition);
    return core::gIsamStatus == isam::kOk;
}

}  // namespace

QString FiveDigits(const QString& digits) { return digits.rightJustified(5, '0'); }

QString DefaultDocumentDate(const QString& documentDate, const QString& registrationDate) {
    return core::IsNoDate(documentDate) ? registrationDate : documentDate;
}

QString ImbalanceText(Currency difference) {
    const std::int64_t cents = std::llabs(difference.Cents());
    return QStringLiteral("%1%2,%3")
        .arg(difference < Currency() ? QStringLiteral("-") : QString())
        .arg(cents / 100)
        .arg(cents % 100, 2, 10, QLatin1Char('0'));
}

CheckResult CheckDocument(const DocumentData& document) {
    const DocumentMember& member = Member(document.kind);
    CheckResult result = CheckTypedDocument(member, document);
    if (!result.passed) return result;
    return CheckAgainstArchives(member, document);
}

SaveResult RegisterDocument(const DocumentData& document) {
    const DocumentMember& member = Member(document.kind);
    const SavePositions& at = member.positions;
    SaveResult result;
    if (const CheckResult check = CheckDocument(document); !check.passed) {
        result.outcome = SaveOutcome::Refused;
        result.refusal = check.refusal;
        return result;
    }

    // The party's id and payment term, the rows' account ids and rates, read before the locks.
    QString partyId;
    accounts::chart::FindByDescription(document.party, &partyId);
    const QString partyType = core::gChartEntryReadBuffer.entryType;
    const bool hasTerm = !core::gChartEntryReadBuffer.paymentTerm.isEmpty();
    std::vector<RowIds> rowIds(document.rows.size());
    for (std::size_t i = 0; i < document.rows.size(); ++i) {
        const DocumentRow& row = document.rows[i];
        if (!row.accountText.isEmpty())
            accounts::chart::FindByDescription(row.accountText, &rowIds[i].accountId);
        if (!row.vatCode.isEmpty() && FindVatCode(row.vatCode) == 0)
            rowIds[i].vatRate = core::NumberText(core::gVatCodeReadBuffer.rate);
    }
    const deadlines::DeadlineSide side =
        deadlines::SideOfPartyType(partyType).value_or(deadlines::DeadlineSide::Suppliers);
    const bool makeDeadlines =
        hasTerm && !document.total.IsZero() &&
        (member.deadlines == DeadlineRule::Always ||
         core::gParametersReadBuffer.creditNoteDeadlines == 1);

    DocumentArchives archives(member.registerKind, side);
    if (!archives.opened()) return result;
    core::SaveScope save({QStringLiteral("iv"), deadlines::CounterKey(side)},
                         archives.BatchHandles());
    if (!save.started()) {
        result.outcome = save.archiveInUse() ? SaveOutcome::NotSaved : SaveOutcome::Failed;
        return result;
    }
    if (!document.replacesRegistration.isEmpty()) {
        // The registration revised: read again under the lock, and deleted in this batch.
        RegisteredDocument old;
        if (!ReadRegisteredDocument(member.registerKind, document.replacesRegistration, old)) {
            result.outcome = SaveOutcome::Refused;
            result.refusal = {RegistrationGoneText(), kError, true, Field::Stay};
            result.registrationGone = true;
            return result;
        }
        if (!DeleteRegisteredDocument(member.registerKind, side, old)) return result;
    }
    if (Registered(member.registerKind, DocumentKey(member, document))) {
        result.outcome = SaveOutcome::Refused;
        result.refusal = {DuplicateText(member), QString(), true, member.HasProtocol()
                                                                      ? Field::Stay
                                                                      : Field::DocumentNumber};
        return result;
    }

    const std::int32_t number = core::DrawCounter(QStringLiteral("iv"), at.numberRead,
                                                  at.numberWrite);
    if (save.failed()) return result;
    const QString registrationNumber = core::ZeroPaddedKey(number, 8);
    for (std::size_t i = 0; i < document.rows.size(); ++i) {
        const DocumentRow& row = document.rows[i];
        if (row.taxable.IsZero()) continue;
        if (member.registerKind == Register::Purchases) {
            FillPurchaseLine(member, document, row, partyId, rowIds[i], registrationNumber);
            core::StorePurchaseVatRowRetry({at.lineRead, at.lineWrite, at.lineAdd});
        } else {
            FillSalesLine(member, document, row, partyId, rowIds[i], registrationNumber);
            core::StoreSalesVatRowRetry({at.lineRead, at.lineWrite, at.lineAdd});
        }
        if (save.failed()) return result;
    }
    for (const DocumentRow& row : document.rows) {
        if (member.accountColumn ? row.accountText.isEmpty() : row.taxable.IsZero()) continue;
        core::gDocumentLineWriteBuffer = {registrationNumber, row.accountText, row.taxableText,
                                          row.vatCode, row.vatText};
        core::StoreDocumentLineRetry({at.dataRead, at.dataWrite, at.documentLineAdd});
        if (save.failed()) return result;
    }
    if (member.raisesProtocol && !RaiseProtocolCounter(document.protocol.toInt(), at.protocolWrite))
        return result;
    if (makeDeadlines) {
        const Currency amount = member.negateDeadlineAmount ? -document.total : document.total;
        const QString deadlineNumber = member.registerKind == Register::Sales
                                           ? FiveDigits(document.documentNumber)
                                           : document.documentNumber;
        const deadlines::GenerationResult deadlines = deadlines::GenerateDeadlines(
            document.party, amount.ToDouble(), deadlineNumber,
            core::DateToKey(DefaultDocumentDate(document.documentDate, document.registrationDate)));
        if (deadlines.status != 0) return result;
        result.deadlineMessage = deadlines.message;
    }
    if (save.Commit(RegisterArchive(member.registerKind), at.commit) != isam::kOk) return result;
    result.outcome = SaveOutcome::Saved;
    result.registrationNumber = registrationNumber;
    result.protocol = document.protocol.toInt();
    return result;
}

}  // namespace documents
