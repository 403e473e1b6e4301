// A registered document as the revision windows see it: its load (which only reads), its
// deletion ("&Elimina", in one batch), and the question of paid deadlines. The registration's
// lines and deadlines are read and deleted by registered_document.h, which a revision's save
// (document_save.h) uses too.
#pragma once

#include <QString>

#include "core/store/finds.h"
#include "documents/document_data.h"

namespace documents {

enum class LoadOutcome {
    Loaded,
    Gone,         // no VAT line carries the number
    WrongWindow,  // the member cannot register it again without loss
    Failed,       // an archive could not be opened or read (reported)
};

struct LoadResult {
    LoadOutcome outcome = LoadOutcome::Failed;
    // The header as registered; rows with the texts of the document lines; the total their sum.
    DocumentData document;
};

// The load of a revision window: reads the registration `registrationNumber` for the member
// `kind`, writes nothing.
LoadResult LoadRegistration(DocumentKind kind, const QString& registrationNumber);

// True when a deadline of the registration has been paid. A registration or deadlines that
// could not be read are told (in use, or as their status check tells them) and answer failed():
// the caller stops rather than take them for unpaid.
core::store::Answer<bool> HasPaidDeadlines(DocumentKind kind, const QString& registrationNumber);

// "Il documento ha scadenze già pagate: ..." asked before a revision's deletion or save.
QString PaidDeadlinesQuestion();

enum class DeleteOutcome { Deleted, Gone, NotSaved, Failed };

// "&Elimina": under the "iv" lock, one batch deleting the registration's VAT lines and
// deadlines. Gone when no line is left (nothing written).
DeleteOutcome DeleteRegistration(DocumentKind kind, const QString& registrationNumber);

}  // namespace documents
