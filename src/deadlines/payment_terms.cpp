#include "deadlines/payment_terms.h"

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/counters.h"
#include "deadlines/deadline_access.h"

namespace deadlines {

namespace {

constexpr int kReadPosition = 1149;
constexpr int kAddPosition = 1146;
constexpr int kDeletePosition = 1147;
constexpr int kDescriptionField = 1;

// The lowest id "0001" to "2000" not in use; "2000" when every one is (its add then fails).
QString LowestFreeId() {
    core::PaymentTermRecord unused;
    for (int i = 1; i <= kMaxPaymentTerms; ++i) {
        const QString id = core::ZeroPaddedKey(i, core::PaymentTermRecord::kIdLength);
        if (core::ReadRecord(core::gPaymentTermsFile, 0, core::kReadFind, id, unused) == isam::kNotFound) return id;
    }
    return core::ZeroPaddedKey(kMaxPaymentTerms, core::PaymentTermRecord::kIdLength);
}

}  // namespace

QStringList ListPaymentTerms() {
    QStringList descriptions;
    core::OpenPaymentTermsFile();
    core::ForEachRecord(core::gPaymentTermsFile, kDescriptionField, core::gPaymentTermReadBuffer,
                        [&] { descriptions.append(core::gPaymentTermReadBuffer.description); });
    core::ClosePaymentTermsFile();
    return descriptions;
}

bool ReadPaymentTerm(const QString& description, core::PaymentTermRecord& term) {
    core::OpenPaymentTermsFile();
    const bool found = FindPaymentTerm(description) == 0;
    core::CheckIsamStatus(core::kOpRead, core::kArchivePaymentTerms, kReadPosition);
    core::ClosePaymentTermsFile();
    if (found) term = core::gPaymentTermReadBuffer;
    return found;
}

TermInsertResult InsertPaymentTerm(core::PaymentTermRecord term, QString* id) {
    term.description = term.description.trimmed();
    core::OpenPaymentTermsFile();
    if (FindPaymentTerm(term.description) == 0) {
        core::ClosePaymentTermsFile();
        return TermInsertResult::Duplicate;
    }
    const QString newId = LowestFreeId();
    core::gPaymentTermWriteBuffer = term;
    const int status = core::WriteRecord(core::gPaymentTermsFile, newId, core::gPaymentTermWriteBuffer, core::kWriteAdd);
    core::CheckIsamStatus(core::kOpWrite, core::kArchivePaymentTerms, kAddPosition);
    core::ClosePaymentTermsFile();
    if (status != 0) return TermInsertResult::Failed;
    if (id) *id = newId;
    return TermInsertResult::Inserted;
}

bool DeletePaymentTerm(const QString& description) {
    core::OpenPaymentTermsFile();
    QString id;
    bool deleted = false;
    if (FindPaymentTerm(description, &id) == 0) {
        deleted = core::DeleteRecord(core::gPaymentTermsFile, id) == 0;
        core::CheckIsamStatus(core::kOpDelete, core::kArchivePaymentTerms, kDeletePosition);
    }
    core::ClosePaymentTermsFile();
    return deleted;
}

}  // namespace deadlines
