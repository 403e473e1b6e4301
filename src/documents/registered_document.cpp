/*
 * Rebuilds a saved document from its register lines and finds or deletes what belongs to it.
 * FindRegisteredDocument gathers the line ids, and its party, number and date are what
 * RegisteredDeadlines matches deadlines against; DeleteRegisteredDocument needs both. No link from
 * a deadline to the registration number is used, so the match rests on those three values alone.
 */
#include "documents/registered_document.h"

#include "core/archive_status.h"
#include "core/dates.h"
#include "core/store/register_lines.h"

namespace documents {

using platform::Currency;

namespace store = core::store;

store::Found<RegisteredDocument> FindRegisteredDocument(VatRegister registerKind,
                                                        const QString& registrationNumber) {
    store::Found<RegisteredDocument> found;
    const store::RegistrationLines registration =
        store::LinesOfRegistration(registerKind, registrationNumber);
    if (registration.status != isam::kOk) {
        found.status = registration.status;
        return found;
    }
    // A good read without lines is an answer, not a failure: the result goes back without a
    // record.
    if (registration.lines.empty()) return found;
    found.status = isam::kOk;
    // The registration number stands in for id and key, as a registration is several lines and not
    // one record.
    found.id = registrationNumber;
    found.key = registrationNumber;
    RegisteredDocument& document = found.record.emplace();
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
        // Each amount becomes Currency before it is added, so the sum does not gather the rounding
        // error of doubles.
        document.taxableSum += Currency::FromDouble(line.taxable);
    }
    return found;
}

store::Answer<std::vector<deadlines::Deadline>> RegisteredDeadlines(
    deadlines::DeadlineSide side, const RegisteredDocument& document) {
    store::Answer<std::vector<deadlines::Deadline>> found;
    // Without a party there is nothing to scan for: the list stays empty and a deletion removes
    // the VAT lines only.
    if (document.partyId.isEmpty()) return found;
    // Deadlines hold the document date as a key, the register line as "dd/mm/yyyy"; compared
    // unconverted they would not match.
    const QString dateKey = core::DateToKey(document.documentDate);
    found.status =
        deadlines::ScanDeadlines(side, deadlines::kPartyCode, document.partyId,
                                 [&](const deadlines::Deadline& deadline, bool) {
                                     // Returning false ends the scan at the first deadline of
                                     // another party; a deadline of the same party that does not
                                     // match is passed over.
                                     if (deadline.partyCode != document.partyId) return false;
                                     if (deadline.documentNumber == document.documentNumber &&
                                         deadline.documentDate == dateKey)
                                         found.value.push_back(deadline);
                                     return true;
                                 });
    return found;
}

bool DeleteRegisteredDocument(VatRegister registerKind, deadlines::DeadlineSide side,
                              const RegisteredDocument& document) {
    // Read in full before the first deletion, so an unreadable deadline archive stops here with
    // the VAT lines still in place.
    const store::Answer<std::vector<deadlines::Deadline>> dues =
        RegisteredDeadlines(side, document);
    if (store::ReportIfFailed(dues, deadlines::Info(side).archive, kRegistrationDeletePosition))
        return false;
    for (const QString& id : document.lineIds) {
        // Lines deleted before a failure are not put back here: on false the caller must let its
        // batch go uncommitted.
        if (core::CheckStatus(store::RemoveLine(registerKind, id), core::kOpDelete,
                              store::RegisterNumber(registerKind), kRegistrationDeletePosition) != 0)
            return false;
    }
    for (const deadlines::Deadline& due : dues.value) {
        if (core::CheckStatus(deadlines::DeleteDeadlineRecord(side, due.id), core::kOpDelete,
                              deadlines::Info(side).archive, kRegistrationDeletePosition) != 0)
            return false;
    }
    return true;
}

QString RegistrationGoneText() {
    return QStringLiteral("La registrazione è stata modificata da un'altra postazione");
}

}  // namespace documents
