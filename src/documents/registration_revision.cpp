#include "documents/registration_revision.h"

#include "core/archive_status.h"
#include "core/dates.h"
#include "core/records/company_year_records.h"
#include "core/save_scope.h"
#include "core/store/open_archives.h"
#include "core/store/range_scan.h"
#include "core/store/register_lines.h"
#include "platform/amounts.h"

namespace documents {

using platform::Currency;

namespace {

namespace store = core::store;

// The status-check position of every deletion of a revision, and of its commit.
constexpr int kDeletePosition = 601;

deadlines::DeadlineSide SideOf(const DocumentMember& member) {
    return member.registerKind == VatRegister::Purchases ? deadlines::DeadlineSide::Suppliers
                                                         : deadlines::DeadlineSide::Customers;
}

QString Digits(const QString& fiveDigits) { return QString::number(fiveDigits.toLongLong()); }

}  // namespace

bool ReadRegisteredDocument(VatRegister registerKind, const QString& registrationNumber,
                            RegisteredDocument& document) {
    document = {};
    const store::RegistrationLines registration =
        store::LinesOfRegistration(registerKind, registrationNumber);
    if (registration.lines.empty()) return false;
    const RegisterLine& first = registration.lines.front();
    document.registrationDate = first.registrationDate;
    if (registerKind == VatRegister::Purchases) document.protocol = first.documentId;
    document.documentNumber = first.documentNumber;
    document.documentDate = first.documentDate;
    document.partyId = first.partyCode;
    document.withoutLineAccounts = first.withoutLineAccounts;
    document.earlierYearCreditNote = first.earlierYearCreditNote;
    for (const RegisterLine& line : registration.lines) {
        document.lineIds.push_back(line.id);
        document.taxableSum += Currency::FromDouble(line.taxable);
    }
    return true;
}

std::vector<deadlines::Deadline> RegisteredDeadlines(deadlines::DeadlineSide side,
                                                     const RegisteredDocument& document) {
    std::vector<deadlines::Deadline> found;
    if (document.partyId.isEmpty()) return found;
    const QString dateKey = core::DateToKey(document.documentDate);
    deadlines::ScanDeadlines(side, deadlines::kPartyCode, document.partyId,
                             [&](const deadlines::Deadline& deadline, bool) {
                                 if (deadline.partyCode != document.partyId) return false;
                                 if (deadline.documentNumber == document.documentNumber &&
                                     deadline.documentDate == dateKey)
                                     found.push_back(deadline);
                                 return true;
                             });
    return found;
}

bool DeleteRegisteredDocument(VatRegister registerKind, deadlines::DeadlineSide side,
                              const RegisteredDocument& document) {
    const std::vector<deadlines::Deadline> dues = RegisteredDeadlines(side, document);
    for (const QString& id : document.lineIds) {
        if (core::CheckStatus(store::RemoveLine(registerKind, id), core::kOpDelete,
                              store::RegisterNumber(registerKind), kDeletePosition) != 0)
            return false;
    }
    for (const deadlines::Deadline& due : dues) {
        if (core::CheckStatus(deadlines::DeleteDeadlineRecord(side, due.id), core::kOpDelete,
                              deadlines::Info(side).archive, kDeletePosition) != 0)
            return false;
    }
    return true;
}

QString RegistrationGoneText() {
    return QStringLiteral("La registrazione è stata modificata da un'altra postazione");
}

QString PaidDeadlinesQuestion() {
    return QStringLiteral("Il documento ha scadenze già pagate: verranno eliminate e, "
                          "registrando, ricreate da pagare. Continuare?");
}

LoadResult LoadRegistration(DocumentKind kind, const QString& registrationNumber) {
    const DocumentMember& member = Member(kind);
    LoadResult result;
    const store::OpenArchives open(DocumentSaveArchives(member.registerKind, SideOf(member)));
    if (!open.opened()) return result;
    RegisteredDocument registered;
    if (!ReadRegisteredDocument(member.registerKind, registrationNumber, registered)) {
        result.outcome = LoadOutcome::Gone;
        return result;
    }
    DocumentData& document = result.document;
    document.kind = kind;
    document.replacesRegistration = registrationNumber;
    document.registrationDate = registered.registrationDate;
    document.documentDate = registered.documentDate;
    if (member.HasProtocol()) {
        document.protocol = Digits(registered.protocol);
        document.documentNumber = registered.documentNumber;
    } else {
        document.documentNumber = Digits(registered.documentNumber);
    }
    if (const auto party = store::FindId<core::ChartEntryRecord>(registered.partyId))
        document.party = party->description;
    document.earlierYearCreditNote = member.earlierYearBox && registered.earlierYearCreditNote == 1.0;

    int taxableRows = 0;
    store::ForEachInRange<core::DocumentLineRecord>(
        core::DocumentLineRecord::kRegistrationNumberIndex, store::KeyRange::Prefix(registrationNumber),
        [&](const core::DocumentLineRecord& line) {
        if (line.registrationNumber != registrationNumber ||
            static_cast<int>(document.rows.size()) >= member.rows)
            return false;
        DocumentRow documentRow;
        documentRow.accountText = member.accountColumn ? line.accountText : QString();
        documentRow.taxableText = line.taxableText;
        documentRow.taxable = Currency::FromDouble(platform::ParseAmount(line.taxableText));
        documentRow.vatCode = line.vatCode;
        documentRow.vatText = line.vatAmountText;
        documentRow.vat = Currency::FromDouble(platform::ParseAmount(line.vatAmountText));
        document.total += documentRow.taxable + documentRow.vat;
        if (!documentRow.taxable.IsZero()) ++taxableRows;
        document.rows.push_back(documentRow);
        return true;
    });

    // A registration that this member would register again with other signs, another marker
    // or fewer lines is not its to revise.
    const bool creditNote = member.negateRegisterAmounts;
    const bool signFits = creditNote ? registered.taxableSum < Currency()
                                     : !(registered.taxableSum < Currency());
    const bool markerFits = registered.withoutLineAccounts == (member.accountColumn ? 0.0 : 1.0);
    result.outcome = signFits && markerFits && registered.lineCount() <= taxableRows
                         ? LoadOutcome::Loaded
                         : LoadOutcome::WrongWindow;
    return result;
}

bool HasPaidDeadlines(DocumentKind kind, const QString& registrationNumber) {
    const DocumentMember& member = Member(kind);
    const store::OpenArchives open(DocumentSaveArchives(member.registerKind, SideOf(member)));
    if (!open.opened()) return false;
    RegisteredDocument registered;
    if (!ReadRegisteredDocument(member.registerKind, registrationNumber, registered)) return false;
    for (const deadlines::Deadline& due : RegisteredDeadlines(SideOf(member), registered))
        if (!due.isOpen()) return true;
    return false;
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
    RegisteredDocument registered;
    if (!ReadRegisteredDocument(member.registerKind, registrationNumber, registered))
        return DeleteOutcome::Gone;
    if (!DeleteRegisteredDocument(member.registerKind, side, registered))
        return DeleteOutcome::Failed;
    if (save.Commit(store::RegisterNumber(member.registerKind), kDeletePosition) != isam::kOk)
        return DeleteOutcome::Failed;
    return DeleteOutcome::Deleted;
}

}  // namespace documents
