/*
 * Loads a registration back into an editable document, tells whether one of its deadlines is paid,
 * and deletes it. Each of the three operations opens the archives for the member's register and
 * deadline side, then finds the registration afresh by number, so none depends on an earlier
 * call's result. A failed read is separated from a registration that is gone before the result is
 * used. Deletion does not ask about paid deadlines itself: its caller puts that question first.
 */
#include "documents/registration_revision.h"

#include "core/records/company_year_records.h"
#include "core/save_scope.h"
#include "core/store/open_archives.h"
#include "core/store/range_scan.h"
#include "core/store/register_lines.h"
#include "documents/document_save.h"
#include "documents/registered_document.h"
#include "platform/amounts.h"

namespace documents {

using platform::Currency;

namespace {

namespace store = core::store;

// Every register other than Purchases falls to the customers' side. The same answer picks the
// archives to open and the deadlines to read or delete, so these must not be decided separately.
deadlines::DeadlineSide SideOf(const DocumentMember& member) {
    return member.registerKind == VatRegister::Purchases ? deadlines::DeadlineSide::Suppliers
                                                         : deadlines::DeadlineSide::Customers;
}

// Drops the leading zeros of a stored number: "00058" becomes "58". Text that is not a number
// becomes "0", because the conversion yields 0 on failure.
QString Digits(const QString& fiveDigits) { return QString::number(fiveDigits.toLongLong()); }

// Status-check positions of the load's reads: the registration's VAT lines, its party, its
// document lines; and of the look for its paid deadlines.
constexpr int kLinesReadPosition = 24013;
constexpr int kPartyReadPosition = 24014;
constexpr int kDocumentLinesReadPosition = 24015;
// Used for both reads of HasPaidDeadlines; the archive reported with it tells them apart.
constexpr int kDeadlinesReadPosition = 24016;

}  // namespace

QString PaidDeadlinesQuestion() {
    return QStringLiteral("Il documento ha scadenze già pagate: verranno eliminate e, "
                          "registrando, ricreate da pagare. Continuare?");
}

LoadResult LoadRegistration(DocumentKind kind, const QString& registrationNumber) {
    const DocumentMember& member = Member(kind);
    LoadResult result;
    const store::OpenArchives open(DocumentSaveArchives(member.registerKind, SideOf(member)));
    // The result starts as Failed, so an early return that sets no outcome reports a failure.
    if (!open.opened()) return result;
    const auto found = FindRegisteredDocument(member.registerKind, registrationNumber);
    // Tested before the missing case, so that an unreadable register is not told as Gone.
    if (store::ReportIfFailed(found, store::RegisterNumber(member.registerKind),
                              kLinesReadPosition))
        return result;
    if (!found) {
        result.outcome = LoadOutcome::Gone;
        return result;
    }
    const RegisteredDocument& registered = *found;
    DocumentData& document = result.document;
    document.kind = kind;
    document.replacesRegistration = registrationNumber;
    document.registrationDate = registered.registrationDate;
    document.documentDate = registered.documentDate;
    // With a protocol, the protocol is the zero-padded number and the document number is free
    // text, kept as it stands. Without one, the document number itself is the padded figure.
    if (member.HasProtocol()) {
        document.protocol = Digits(registered.protocol);
        document.documentNumber = registered.documentNumber;
    } else {
        document.documentNumber = Digits(registered.documentNumber);
    }
    const auto party = store::FindId<core::ChartEntryRecord>(registered.partyId);
    if (store::ReportIfFailed(party, core::kArchiveChart, kPartyReadPosition)) return result;
    // A party no longer in the chart leaves the field empty; the load goes on.
    if (party) document.party = party->description;
    document.earlierYearCreditNote = member.earlierYearBox && registered.earlierYearCreditNote == 1.0;

    int taxableRows = 0;
    const int linesRead = store::ForEachInRange<core::DocumentLineRecord>(
        core::DocumentLineRecord::kRegistrationNumberIndex,
        store::KeyRange::Prefix(registrationNumber), [&](const core::DocumentLineRecord& line) {
            // Stops at the first line of another registration or once the window's rows are full.
            // Lines beyond the rows are not lost silently: with 5 rows and 6 registered lines,
            // taxableRows is at most 5 and the final comparison refuses the load.
            if (line.registrationNumber != registrationNumber ||
                static_cast<int>(document.rows.size()) >= member.rows)
                return false;
            DocumentRow documentRow;
            documentRow.accountText = member.accountColumn ? line.accountText : QString();
            documentRow.taxableText = line.taxableText;
            // The amount is parsed from the very text the row will show, so the total agrees with
            // the visible rows.
            documentRow.taxable = Currency::FromDouble(platform::ParseAmount(line.taxableText));
            documentRow.vatCode = line.vatCode;
            documentRow.vatText = line.vatAmountText;
            documentRow.vat = Currency::FromDouble(platform::ParseAmount(line.vatAmountText));
            document.total += documentRow.taxable + documentRow.vat;
            // Rows with a zero taxable amount are loaded but not counted as lines that can be
            // registered again.
            if (!documentRow.taxable.IsZero()) ++taxableRows;
            document.rows.push_back(documentRow);
            return true;
        });
    // Fewer rows than registered would be registered again as fewer.
    if (store::ReportIfFailed(linesRead, core::kArchiveDocumentLines, kDocumentLinesReadPosition))
        return result;

    // A registration that this member would register again with other signs, another marker
    // or fewer lines is not its to revise.
    const bool creditNote = member.negateRegisterAmounts;
    // A sum of exactly zero fits an ordinary document but not a credit note, which needs a
    // negative one.
    const bool signFits = creditNote ? registered.taxableSum < Currency()
                                     : !(registered.taxableSum < Currency());
    const bool markerFits = registered.withoutLineAccounts == (member.accountColumn ? 0.0 : 1.0);
    // With 3 registered lines and 2 taxable rows, 3 <= 2 fails and the outcome is WrongWindow. The
    // document stays filled in that case, so callers must look at the outcome first.
    result.outcome = signFits && markerFits && registered.lineCount() <= taxableRows
                         ? LoadOutcome::Loaded
                         : LoadOutcome::WrongWindow;
    return result;
}

store::Answer<bool> HasPaidDeadlines(DocumentKind kind, const QString& registrationNumber) {
    const DocumentMember& member = Member(kind);
    const store::OpenArchives open(DocumentSaveArchives(member.registerKind, SideOf(member)));
    if (!open.opened()) return {false, open.status()};
    const auto registered = FindRegisteredDocument(member.registerKind, registrationNumber);
    if (store::ReportIfFailed(registered, store::RegisterNumber(member.registerKind),
                              kDeadlinesReadPosition))
        return {false, registered.status};
    // A registration that is gone answers "not paid" rather than failed, leaving the later save or
    // deletion to find it missing.
    if (!registered) return {};
    const auto dues = RegisteredDeadlines(SideOf(member), *registered);
    if (store::ReportIfFailed(dues, deadlines::Info(SideOf(member)).archive,
                              kDeadlinesReadPosition))
        return {false, dues.status};
    // One deadline that is not open is enough, whatever the state of the others.
    for (const deadlines::Deadline& due : dues.value)
        if (!due.isOpen()) return {true};
    return {};
}

DeleteOutcome DeleteRegistration(DocumentKind kind, const QString& registrationNumber) {
    const DocumentMember& member = Member(kind);
    const deadlines::DeadlineSide side = SideOf(member);
    const store::OpenArchives open(DocumentSaveArchives(member.registerKind, side));
    if (!open.opened()) return DeleteOutcome::Failed;
    core::SaveScope save({QStringLiteral("iv")}, {store::RegisterArchive(member.registerKind),
                                                  deadlines::SideArchive(side)});
    if (!save.started())
        return save.archiveInUse() ? DeleteOutcome::NotSaved : DeleteOutcome::Failed;
    // Looked up inside the save scope, so the deletion works on the registration as it stands once
    // the save has started, not as the window loaded it.
    const auto registered = FindRegisteredDocument(member.registerKind, registrationNumber);
    if (store::ReportIfFailed(registered, store::RegisterNumber(member.registerKind),
                              kRegistrationDeletePosition))
        return DeleteOutcome::Failed;
    if (!registered) return DeleteOutcome::Gone;
    if (!DeleteRegisteredDocument(member.registerKind, side, *registered))
        return DeleteOutcome::Failed;
    // Deleted is answered only after the commit succeeds; on Failed or NotSaved the revision
    // window stays open.
    if (save.Commit(store::RegisterNumber(member.registerKind), kRegistrationDeletePosition) != isam::kOk)
        return DeleteOutcome::Failed;
    return DeleteOutcome::Deleted;
}

}  // namespace documents
