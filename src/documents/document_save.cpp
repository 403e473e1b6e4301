/*
 * Checks a typed VAT document and registers it as one batch, or replaces an earlier registration
 * with it. The member row for the document's kind supplies the differences, so the same path
 * serves invoices, credit notes and their revisions. The typed data is checked first, then the
 * archives, and the ids and rates the lines need are read before the locks are taken. Inside the
 * batch the revised registration is deleted, the number is looked up again, a registration number
 * is drawn, and the register lines, document lines, protocol counter and deadlines are written.
 * Only the final commit turns the outcome into Saved.
 */
#include "documents/document_save.h"

#include <algorithm>
#include <cstdlib>

#include "accounts/chart_access.h"
#include "core/archive_status.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/save_scope.h"
#include "core/store/chart.h"
#include "core/store/document_lines.h"
#include "core/store/open_archives.h"
#include "core/store/session_records.h"
#include "core/value_domains.h"
#include "deadlines/deadline_generation.h"
#include "documents/registered_document.h"
#include "vat_codes/vat_code_lookup.h"

namespace documents {

using platform::Currency;

namespace {

namespace store = core::store;

// The read of "prot1" under the lock, before it is raised.
constexpr int kProtocolReadPosition = 274;
// The reads of the checks that no member's positions name: the VAT code table, and the
// register's look for the number (before the locks, and again inside the batch).
constexpr int kCodeTableReadPosition = 24011;
constexpr int kDuplicateReadPosition = 24012;

const QString kProtocolCounter = QStringLiteral("prot1");

// A row of -1 means the refusal concerns the header or the document as a whole. Otherwise it is
// the index into the document's rows that goes with the field.
CheckResult Refused(const QString& text, const QString& title, Field field, int row = -1,
                    bool beep = true) {
    return {false, {text, title, beep, field, row}};
}

// A check whose archive could not be read, told already: no refusal, no beep, the focus where
// it stands.
CheckResult Unread() { return {false, {QString(), QString(), false, Field::Stay}, true}; }

const QString kError = QStringLiteral("Errore");

// The digits of a protocol or a sales document's number.
constexpr qsizetype kNumberDigits = 5;

// The number a document is looked up by in its register, in the form RowLine stores it: the
// protocol for purchases, the document number for sales, so a typed 42 becomes 00042.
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

// Walks the register lines under one number until one proves the number taken. The callback
// returns false to end the walk. The archive has to be open already, and a read failure is left in
// the status for the caller to report.
store::Answer<bool> RegisteredElsewhere(VatRegister registerKind, const QString& fiveDigits,
                                        const QString& revisedRegistration) {
    store::Answer<bool> found;
    found.status =
        store::ForEachLine(registerKind, store::LineOrder::Number,
                           store::KeyRange::Prefix(fiveDigits), [&](const RegisterLine& line) {
                               if (line.documentId != fiveDigits) return false;
                               // With no registration being revised, the first line under the
                               // number settles it. In a revision, lines carrying the revised
                               // registration's own number don't count, and the walk goes on past
                               // them.
                               found.value = revisedRegistration.isEmpty() ||
                                             line.registrationNumber != revisedRegistration;
                               return !found.value;
                           });
    return found;
}

// The same look for callers that hold no archives open: it opens the register for the length of
// the call. Failures to open or read are both told here, so the caller must not report them again.
store::Answer<bool> RegisteredOutsideTheSave(VatRegister registerKind, const QString& fiveDigits,
                                             const QString& revisedRegistration) {
    const store::OpenArchives open({store::RegisterArchive(registerKind)});
    if (!open.opened()) return {false, open.status()};  // told by the open
    store::Answer<bool> found = RegisteredElsewhere(registerKind, fiveDigits, revisedRegistration);
    store::ReportIfFailed(found, store::RegisterNumber(registerKind), kDuplicateReadPosition);
    return found;
}

namespace {

// The first failing check decides the refusal, so the order of the checks is the order in which
// the user hears of problems. Apart from the early duplicate look, everything here works on the
// typed data alone.
CheckResult CheckTypedDocument(const DocumentMember& member, const DocumentData& document) {
    const QString documentDate =
        DefaultDocumentDate(document.documentDate, document.registrationDate);
    // The keys are compared because they sort by date, which the masked text does not. A document
    // date left empty has already become the registration date, so the two are equal and pass.
    if (core::DateToKey(document.registrationDate) < core::DateToKey(documentDate))
        return Refused(QStringLiteral("La data di registrazione è precedente alla data del documento"),
                       QString(), Field::Stay);
    if (document.party.isEmpty())
        return Refused(QString::fromUtf8(member.partyMissing), kError, Field::Party);
    const QString number = member.HasProtocol() ? document.protocol : document.documentNumber;
    // Text that does not convert to a number also gives 0 and gets this message. A value such as
    // -5 converts, and is stopped by the digit test that follows.
    if (number.toLongLong() == 0)
        return Refused(member.HasProtocol()
                           ? QStringLiteral("NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO")
                           : QStringLiteral("NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO"),
                       kError, NumberField(member));
    // The register keeps the number in five digits (its index and the register order key).
    if (number.size() > kNumberDigits ||
        !std::all_of(number.begin(), number.end(), [](QChar c) {
            // Compared with the plain characters 0 to 9 because QChar::isDigit would also accept
            // digits of other scripts, which would not match the register's keys.
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        }))
        return Refused(member.HasProtocol()
                           ? core::SeriesFullText(kProtocolCounter)
                           : QStringLiteral("IL NUMERO DEL DOCUMENTO NON PUO' SUPERARE LE 5 CIFRE"),
                       kError, NumberField(member));
    // An early answer only: the register is closed again afterwards, so the number can still be
    // taken before the save. RegisterDocument therefore looks once more inside its batch. Passing
    // the replaced registration lets a revision keep its own number.
    if (member.earlyDuplicateCheck) {
        const store::Answer<bool> taken = RegisteredOutsideTheSave(
            member.registerKind, FiveDigits(number), document.replacesRegistration);
        if (taken.failed()) return Unread();
        if (taken.value) return Refused(DuplicateText(member), kError, NumberField(member));
    }
    if (member.totalRequired && document.total <= Currency())
        return Refused(QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA"), kError,
                       Field::Total);
    // Any taxable amount other than zero is enough, negative ones included. This refusal is the
    // one here that does not beep.
    if (member.taxableRequired) {
        bool anyTaxable = false;
        for (const DocumentRow& row : document.rows) anyTaxable |= !row.taxable.IsZero();
        if (!anyTaxable)
            return Refused(QStringLiteral("Non è stato inserito nessun imponibile"), kError,
                           Field::Stay, -1, false);
    }
    // The amounts are held to their domains before they are added up, so the balance below works
    // only on values within bounds.
    if (!core::InDomain(core::Domain::Total, document.total.ToDouble()))
        return Refused(core::kBeyondDomainText, kError, Field::Total);
    for (int i = 0; i < static_cast<int>(document.rows.size()); ++i) {
        const DocumentRow& row = document.rows[i];
        if (!core::InDomain(core::Domain::Amount, row.taxable.ToDouble()))
            return Refused(core::kBeyondDomainText, kError, Field::Taxable, i);
        if (!core::InDomain(core::Domain::Amount, row.vat.ToDouble()))
            return Refused(core::kBeyondDomainText, kError, Field::Stay, i);
    }
    // The total must equal the sum of taxable and VAT over the rows. A total of 122.00 with a row
    // of 100.00 and 22.00 leaves 0 and passes; with 21.99 of VAT it leaves 0.01 and is refused as
    // "0,01".
    Currency rowsSum;
    for (const DocumentRow& row : document.rows) rowsSum += row.taxable + row.vat;
    Currency difference = document.total - rowsSum;
    // The sign is dropped before rounding, so a shortfall and an excess are rounded alike. A
    // difference under half a cent becomes zero and passes.
    if (difference < Currency()) difference = -difference;
    difference = difference.RoundHalfUpToCent();
    if (!difference.IsZero())
        return Refused(ImbalanceText(difference), QStringLiteral("SBILANCIO"), Field::Stay);
    // An amount of zero counts as not typed, so a wholly empty row passes. The tests on a row are
    // ordered, and the later ones build on what the earlier ones have let through.
    for (int i = 0; i < static_cast<int>(document.rows.size()); ++i) {
        const DocumentRow& row = document.rows[i];
        const bool account = !row.accountText.isEmpty();
        const bool taxable = !row.taxable.IsZero();
        const bool vat = !row.vat.IsZero();
        const bool code = !core::IsEmptyVatCode(row.vatCode);
        // What gets through here has a taxable amount and a code together or neither, and VAT only
        // beside both. VAT with a code but no taxable amount is already caught by the first test.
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
        // With an account column, account and taxable amount must come together, a taxable amount
        // needs a code, and VAT needs the account. A code standing alone in a row passes; the save
        // later skips that row because it has neither account nor taxable amount.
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

// What the windows checked on leaving each field, checked again against the archives; the
// codes in `codes`, the table as it stands. A party, an account or a code that could not be
// read is told (the archive in use, or as its status check tells it), never refused as one
// that is not there.
CheckResult CheckAgainstArchives(const DocumentMember& member, const DocumentData& document,
                                 vat_codes::VatCodeLookup& codes) {
    const QString invalidDate = QStringLiteral("La data inserita non è valida");
    // The registration date gets the stricter test tied to the year, while the document date needs
    // only to be valid, so an invoice may carry a date from another year.
    if (!core::IsValidMaskedDateInYear(document.registrationDate))
        return Refused(invalidDate, kError, Field::RegistrationDate);
    if (!core::IsValidMaskedDate(
            DefaultDocumentDate(document.documentDate, document.registrationDate)))
        return Refused(invalidDate, kError, Field::DocumentDate);
    const SavePositions& at = member.positions;
    const auto party = store::FindEntry(document.party, member.partyType);
    // The failed read is handled before the missing entry, because both leave the party without a
    // value and only the second is a refusal. The same order is kept for accounts and codes below.
    if (store::ReportIfFailed(party, core::kArchiveChart, at.partyFind)) return Unread();
    // The texts are empty on purpose of the refusal's form: it carries just the beep and the field
    // to return to.
    if (!party) return Refused(QString(), QString(), Field::Party);
    for (int i = 0; i < static_cast<int>(document.rows.size()); ++i) {
        const DocumentRow& row = document.rows[i];
        if (!row.accountText.isEmpty()) {
            const auto account = store::FindEntry(row.accountText, accounts::chart::kAccount);
            if (store::ReportIfFailed(account, core::kArchiveChart, at.accountFind))
                return Unread();
            if (!account) return Refused(QString(), QString(), Field::Account, i);
        }
        if (core::IsEmptyVatCode(row.vatCode)) continue;
        // A null result has two meanings, a code that is not in the table or a table that could
        // not be read. The lookup's status tells them apart.
        const core::VatCodeRecord* code = codes.Find(row.vatCode);
        if (code == nullptr &&
            store::ReportIfFailed(codes.status(), core::kArchiveVatCodes, kCodeTableReadPosition))
            return Unread();
        // Members with the Refuse rule turn away a code that has a non-deductible share as if it
        // were unknown. Under Inform the code passes this check.
        if (code == nullptr ||
            (member.nonDeductible == NonDeductibleRule::Refuse && code->nonDeductiblePercent > 0))
            return Refused(QString(), QString(), Field::VatCode, i);
    }
    return {};
}

// A row's register line, in the register's write record.
struct RowIds {
    // Stays empty for a row without an account, as in the members that have no account column.
    QString accountId;
    QString vatRate;
};

// A row's register line: purchases keyed by their protocol, sales by their document number.
RegisterLine RowLine(const DocumentMember& member, const DocumentData& document,
                     const DocumentRow& row, const QString& partyId, const RowIds& ids,
                     const QString& registrationNumber) {
    // Taxable and VAT change sign together, so a typed 100.00 and 22.00 are registered as -100.00
    // and -22.00. The sign of the taxable amount also helps ChooseRevisionWindow pick the window,
    // so it must stay in step with that choice.
    const bool negate = member.negateRegisterAmounts;
    const bool purchases = member.registerKind == VatRegister::Purchases;
    RegisterLine line;
    // Two characters from position 3, counted from 0: a date beginning 15/03 gives "03". The month
    // follows the registration date, not the document date.
    line.month = document.registrationDate.mid(3, 2);
    line.documentDate = DefaultDocumentDate(document.documentDate, document.registrationDate);
    line.taxable = (negate ? -row.taxable : row.taxable).ToDouble();
    line.vatCode = row.vatCode;
    line.vatRate = ids.vatRate;
    line.vat = (negate ? -row.vat : row.vat).ToDouble();
    line.registrationDate = document.registrationDate;
    line.accountId = ids.accountId;
    line.registrationNumber = registrationNumber;
    // The marker by which a registration without line accounts is recognised later, when its
    // revision window is chosen.
    line.withoutLineAccounts = member.accountColumn ? 0.0 : 1.0;
    line.earlierYearCreditNote = member.earlierYearBox && document.earlierYearCreditNote ? 1.0 : 0.0;
    line.documentId = FiveDigits(purchases ? document.protocol : document.documentNumber);
    // Purchases keep the supplier's number as typed beside the protocol key. Sales store the
    // padded key in both fields.
    line.documentNumber = purchases ? document.documentNumber : line.documentId;
    line.partyCode = partyId;
    // Sorts by registration date and then by number. The padding matters here: as text "00009"
    // comes before "00010", while "9" would come after "10".
    line.orderKey = core::DateToKey(document.registrationDate) + line.documentId;
    return line;
}

// "prot1" raised to the protocol when that is larger; it never goes down.
bool RaiseProtocolCounter(int protocol, int writePosition) {
    // A counter at 40 goes to 42 for protocol 42, and stays at 40 for protocol 38, which returns
    // true without a write. False means only that a read or write failed. A counter that does not
    // exist yet starts from a default record.
    const auto found = store::FindId<core::CounterRecord>(kProtocolCounter);
    if (found.failed()) {
        core::CheckStatus(found.status, core::kOpRead, core::kArchiveCounters, kProtocolReadPosition);
        return false;
    }
    core::CounterRecord counter = found ? *found : core::CounterRecord{};
    if (protocol <= counter.counterValue) return true;
    counter.counterValue = protocol;
    return core::CheckStatus(store::Store(kProtocolCounter, counter), core::kOpWrite,
                             core::kArchiveCounters, writePosition) == isam::kOk;
}

// Both checks, the typed document's then the archives', with the code table in `codes`.
CheckResult CheckAll(const DocumentData& document, vat_codes::VatCodeLookup& codes) {
    const DocumentMember& member = Member(document.kind);
    CheckResult result = CheckTypedDocument(member, document);
    // The archives are consulted only for a document that passed the typed checks, so the party is
    // known not to be empty there.
    if (!result.passed) return result;
    return CheckAgainstArchives(member, document, codes);
}

}  // namespace

// The archives the batch works on, handed to both the open and the save scope. The chart of
// accounts and the VAT codes are not among them because RegisterDocument reads what it needs from
// them beforehand. A new step that writes elsewhere needs its archive added here.
std::vector<store::ArchiveUse> DocumentSaveArchives(VatRegister registerKind,
                                                   deadlines::DeadlineSide side) {
    return {store::Archive::Counters, store::RegisterArchive(registerKind), store::Archive::DocumentLines,
            deadlines::SideArchive(side)};
}

// Pads but never cuts: 42 becomes 00042, while six digits stay six. CheckTypedDocument has to
// bound the length first.
QString FiveDigits(const QString& digits) { return digits.rightJustified(5, '0'); }

// Used by the checks, the register lines and the deadlines alike, so all of them see the same date
// when none was typed.
QString DefaultDocumentDate(const QString& documentDate, const QString& registrationDate) {
    return core::IsNoDate(documentDate) ? registrationDate : documentDate;
}

// The sign is written separately because integer division would lose it below one unit: -5 cents
// gives 0 whole units, yet must read "-0,05". The cents take two digits, so 1205 cents reads
// "12,05".
QString ImbalanceText(Currency difference) {
    const std::int64_t cents = std::llabs(difference.Cents());
    return QStringLiteral("%1%2,%3")
        .arg(difference < Currency() ? QStringLiteral("-") : QString())
        .arg(cents / 100)
        .arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// Runs the checks without saving. A pass is no promise for a later save, which reads the code
// table afresh and repeats them.
CheckResult CheckDocument(const DocumentData& document) {
    vat_codes::VatCodeLookup codes = vat_codes::ReadTypedCodeLookup();
    return CheckAll(document, codes);
}

SaveResult RegisterDocument(const DocumentData& document) {
    const DocumentMember& member = Member(document.kind);
    const SavePositions& at = member.positions;
    SaveResult result;
    // The code table read once, for the checks and the rows' rates.
    vat_codes::VatCodeLookup codes = vat_codes::ReadTypedCodeLookup();
    if (const CheckResult check = CheckAll(document, codes); !check.passed) {
        // An unread archive has already been told to the user and ends as NotSaved. Everything
        // else carries its refusal to the window.
        result.outcome = check.unread ? SaveOutcome::NotSaved : SaveOutcome::Refused;
        result.refusal = check.refusal;
        return result;
    }

    // The party's id and payment term, the rows' account ids and rates, read before the locks.
    // (The checks found the party with the member's type and every row's account.)
    const auto party = store::Find<core::ChartEntryRecord>(core::ChartEntryRecord::kDescriptionIndex,
                                                           document.party);
    if (store::ReportIfFailed(party, core::kArchiveChart, at.partyFind)) {
        result.outcome = SaveOutcome::NotSaved;
        return result;
    }
    const QString partyId = party ? party.id : QString();
    const QString partyType = party ? party->entryType : QString();
    const bool hasTerm = party && !party->paymentTerm.isEmpty();
    // Runs parallel to the document's rows, empty rows included, so index i means the same row in
    // both.
    std::vector<RowIds> rowIds(document.rows.size());
    for (std::size_t i = 0; i < document.rows.size(); ++i) {
        const DocumentRow& row = document.rows[i];
        if (!row.accountText.isEmpty()) {
            const auto account = store::Find<core::ChartEntryRecord>(
                core::ChartEntryRecord::kDescriptionIndex, row.accountText);
            if (store::ReportIfFailed(account, core::kArchiveChart, at.accountFind)) {
                result.outcome = SaveOutcome::NotSaved;
                return result;
            }
            if (account) rowIds[i].accountId = account.id;
        }
        if (const core::VatCodeRecord* code = codes.Find(row.vatCode))
            rowIds[i].vatRate = core::NumberText(code->rate);
    }
    // The side decides which deadline archive is opened and which counter is locked, so it is
    // needed even when no deadlines are made. A party type that belongs to no side falls back to
    // the suppliers.
    const deadlines::DeadlineSide side =
        deadlines::SideOfPartyType(partyType).value_or(deadlines::DeadlineSide::Suppliers);
    // Deadlines need a party with a payment term and a total other than zero. Members under the
    // credit note rule also need the session parameter set to 1.
    const bool makeDeadlines =
        hasTerm && !document.total.IsZero() &&
        (member.deadlines == DeadlineRule::Always ||
         store::SessionParameters().creditNoteDeadlines == 1);

    // Declared before the save scope, and so destroyed after it: the archives remain open until
    // the scope has ended.
    const store::OpenArchives open(DocumentSaveArchives(member.registerKind, side));
    if (!open.opened()) return result;
    core::SaveScope save({QStringLiteral("iv"), deadlines::CounterKey(side)}, open.Archives());
    if (!save.started()) {
        result.outcome = save.archiveInUse() ? SaveOutcome::NotSaved : SaveOutcome::Failed;
        return result;
    }
    // The registration may have been deleted or changed since the window loaded it, so the loaded
    // copy is not relied on for the deletion.
    if (!document.replacesRegistration.isEmpty()) {
        // The registration revised: read again under the lock, and deleted in this batch.
        const auto old = FindRegisteredDocument(member.registerKind, document.replacesRegistration);
        if (store::ReportIfFailed(old, store::RegisterNumber(member.registerKind),
                                  kRegistrationDeletePosition))
            return result;
        if (!old) {
            result.outcome = SaveOutcome::Refused;
            result.refusal = {RegistrationGoneText(), kError, true, Field::Stay};
            // Lets the caller tell a registration that has disappeared from an ordinary refusal
            // that the user can correct.
            result.registrationGone = true;
            return result;
        }
        if (!DeleteRegisteredDocument(member.registerKind, side, *old)) return result;
    }
    // This look decides, since the batch is now under way. It must come after the deletion above:
    // no registration is named as an exception, so a revision that keeps its number would
    // otherwise find its own old lines.
    const store::Answer<bool> taken =
        RegisteredElsewhere(member.registerKind, DocumentKey(member, document), QString());
    if (store::ReportIfFailed(taken, store::RegisterNumber(member.registerKind),
                              kDuplicateReadPosition))
        return result;
    if (taken.value) {
        result.outcome = SaveOutcome::Refused;
        result.refusal = {DuplicateText(member), QString(), true, member.HasProtocol()
                                                                      ? Field::Stay
                                                                      : Field::DocumentNumber};
        return result;
    }

    // Drawn after the last possible refusal, so a refused document uses up no number. A revision
    // draws a new one too and does not take over the old registration's number.
    const std::optional<std::int32_t> number =
        core::DrawCounter(QStringLiteral("iv"), at.numberRead, at.numberWrite);
    if (!number || save.failed()) return result;
    // Padded to eight digits, so 123 becomes 00000123. The same text links the register lines to
    // the document lines.
    const QString registrationNumber = core::ZeroPaddedKey(*number, 8);
    for (std::size_t i = 0; i < document.rows.size(); ++i) {
        const DocumentRow& row = document.rows[i];
        // After the checks this leaves out just the rows without a taxable amount. One register
        // line is written for each remaining row, all under the same registration number.
        if (row.taxable.IsZero()) continue;
        store::AddLine(member.registerKind,
                       RowLine(member, document, row, partyId, rowIds[i], registrationNumber),
                       {at.lineRead, at.lineWrite, at.lineAdd});
        if (save.failed()) return result;
    }
    for (const DocumentRow& row : document.rows) {
        // The checks tie account and taxable amount together, so either test selects the same rows
        // that got a register line.
        if (member.accountColumn ? row.accountText.isEmpty() : row.taxable.IsZero()) continue;
        // The amounts go in as the typed texts, without the change of sign that the register lines
        // may have had.
        store::AddDocumentLine({registrationNumber, row.accountText, row.taxableText, row.vatCode,
                                row.vatText},
                               {at.dataRead, at.dataWrite, at.documentLineAdd});
        if (save.failed()) return result;
    }
    // The conversion cannot overflow, because a purchase's protocol was held to five digits by the
    // checks.
    if (member.raisesProtocol && !RaiseProtocolCounter(document.protocol.toInt(), at.protocolWrite))
        return result;
    if (makeDeadlines) {
        const Currency amount = member.negateDeadlineAmount ? -document.total : document.total;
        // The deadline carries the number in the form the register line holds it: padded for
        // sales, as typed for purchases.
        const QString deadlineNumber = member.registerKind == VatRegister::Sales
                                           ? FiveDigits(document.documentNumber)
                                           : document.documentNumber;
        const deadlines::GenerationResult deadlines = deadlines::GenerateDeadlines(
            document.party, amount.ToDouble(), deadlineNumber,
            core::DateToKey(DefaultDocumentDate(document.documentDate, document.registrationDate)));
        // Returning here skips the commit, so a document whose deadlines could not be made is not
        // reported as saved.
        if (deadlines.status != 0) return result;
        result.deadlineMessage = deadlines.message;
    }
    // Everything the caller reads as a success is filled in only after the commit has returned
    // isam::kOk. An empty protocol comes back as 0.
    if (save.Commit(store::RegisterNumber(member.registerKind), at.commit) != isam::kOk) return result;
    result.outcome = SaveOutcome::Saved;
    result.registrationNumber = registrationNumber;
    result.protocol = document.protocol.toInt();
    return result;
}

}  // namespace documents
