#include "documents/registration_revision.h"

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/dates.h"
#include "core/save_scope.h"
#include "documents/document_archives.h"
#include "platform/amounts.h"

namespace documents {

using platform::Currency;

namespace {

// The status-check position of every deletion of a revision, and of its commit.
constexpr int kDeletePosition = 601;

// The field of the registration number: 15 in "ia", 14 in "iv".
int NumberField(Register registerKind) { return registerKind == Register::Purchases ? 15 : 14; }

deadlines::DeadlineSide SideOf(const DocumentMember& member) {
    return member.registerKind == Register::Purchases ? deadlines::DeadlineSide::Suppliers
                                                      : deadlines::DeadlineSide::Customers;
}

// Reads the next VAT line (find for the first) by registration number into `document`.
bool ReadLine(Register registerKind, int op, const QString& number, RegisteredDocument& document,
              QString* id) {
    const int field = NumberField(registerKind);
    if (registerKind == Register::Purchases) {
        core::PurchaseVatRowRecord line;
        if (core::ReadRecord(core::gPurchaseVatFile, field, op, number, line, id) != 0 ||
            line.registrationNumber != number)
            return false;
        if (document.lineIds.empty()) {
            document.registrationDate = line.registrationDate;
            document.protocol = line.protocol;
            document.documentNumber = line.documentNumber;
            document.documentDate = line.documentDate;
            document.partyId = line.supplierId;
            document.withoutLineAccounts = line.withoutLineAccounts;
            document.earlierYearCreditNote = line.earlierYearCreditNote;
        }
        document.taxableSum += Currency::FromDouble(line.taxableAmount);
        return true;
    }
    core::SalesVatRowRecord line;
    if (core::ReadRecord(core::gSalesVatFile, field, op, number, line, id) != 0 ||
        line.registrationNumber != number)
        return false;
    if (document.lineIds.empty()) {
        document.registrationDate = line.registrationDate;
        document.documentNumber = line.documentNumber;
        document.documentDate = line.documentDate;
        document.partyId = line.customerId;
        document.withoutLineAccounts = line.withoutLineAccounts;
        document.earlierYearCreditNote = line.earlierYearCreditNote;
    }
    document.taxableSum += Currency::FromDouble(line.taxableAmount);
    return true;
}

QString Digits(const QString& fiveDigits) { return QString::number(fiveDigits.toLongLong()); }

}  // namespace

bool ReadRegisteredDocument(Register registerKind, const QString& registrationNumber,
                            RegisteredDocument& document) {
    document = {};
    QString id;
    for (int op = core::kReadFind;
         ReadLine(registerKind, op, registrationNumber, document, &id); op = core::kReadNext)
        document.lineIds.push_back(id);
    return !document.lineIds.empty();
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

bool DeleteRegisteredDocument(Register registerKind, deadlines::DeadlineSide side,
                              const RegisteredDocument& document) {
    const std::vector<deadlines::Deadline> dues = RegisteredDeadlines(side, document);
    for (const QString& id : document.lineIds) {
        core::DeleteRecord(RegisterHandle(registerKind), id);
        core::CheckIsamStatus(core::kOpDelete, RegisterArchive(registerKind), kDeletePosition);
        if (core::gIsamStatus != 0) return false;
    }
    for (const deadlines::Deadline& due : dues) {
        deadlines::DeleteDeadlineRecord(side, due.id);
        core::CheckIsamStatus(core::kOpDelete, deadlines::Info(side).archive, kDeletePosition);
        if (core::gIsamStatus != 0) return false;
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
    DocumentArchives archives(member.registerKind, SideOf(member));
    if (!archives.opened()) return result;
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
    if (core::ReadRecord(core::gChartFile, 0, core::kReadFind, registered.partyId,
                         core::gChartEntryReadBuffer) == 0)
        document.party = core::gChartEntryReadBuffer.description;
    document.earlierYearCreditNote = member.earlierYearBox && registered.earlierYearCreditNote == 1.0;

    int taxableRows = 0;
    core::DocumentLineRecord line;
    int op = core::kReadFind;
    for (int row = 0; row < member.rows; ++row, op = core::kReadNext) {
        if (core::ReadRecord(core::gDocumentLinesFile, 1, op, registrationNumber, line) != 0 ||
            line.registrationNumber != registrationNumber)
            break;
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
    }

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
    DocumentArchives archives(member.registerKind, SideOf(member));
    if (!archives.opened()) return false;
    RegisteredDocument registered;
    if (!ReadRegisteredDocument(member.registerKind, registrationNumber, registered)) return false;
    for (const deadlines::Deadline& due : RegisteredDeadlines(SideOf(member), registered))
        if (!due.isOpen()) return true;
    return false;
}

DeleteOutcome DeleteRegistration(DocumentKind kind, const QString& registrationNumber) {
    const DocumentMember& member = Member(kind);
    const deadlines::DeadlineSide side = SideOf(member);
    DocumentArchives archives(member.registerKind, side);
    if (!archives.opened()) return DeleteOutcome::Failed;
    core::SaveScope save({QStringLiteral("iv")},
                         {RegisterHandle(member.registerKind), *deadlines::Info(side).handle});
    if (!save.started())
        return save.archiveInUse() ? DeleteOutcome::NotSaved : DeleteOutcome::Failed;
    RegisteredDocument registered;
    if (!ReadRegisteredDocument(member.registerKind, registrationNumber, registered))
        return DeleteOutcome::Gone;
    if (!DeleteRegisteredDocument(member.registerKind, side, registered))
        return DeleteOutcome::Failed;
    if (save.Commit(RegisterArchive(member.registerKind), kDeletePosition) != isam::kOk)
        return DeleteOutcome::Failed;
    return DeleteOutcome::Deleted;
}

}  // namespace documents
