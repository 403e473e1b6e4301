// The payment terms of the common archive "cpag" as the payment terms window keeps them:
// listed in description order, read by description, added under the lowest free id, deleted.
// Each operation opens "cpag" and closes it again; a term is one record, so each write is
// whole or absent by itself.
#pragma once

#include <QString>
#include <QStringList>

#include "core/records/deadline_records.h"
#include "core/store/finds.h"

namespace deadlines {

// The term every new party gets, which is never deleted.
inline constexpr const char* kDefaultPaymentTerm = "Rimessa diretta a vista";
// Ids "0001" to "2000".
inline constexpr int kMaxPaymentTerms = 2000;

// The descriptions in description order. A list that could not be read whole is told
// (status check 5, 20, 24032; an open's own check) and answers failed(), no description: no
// shorter list to take for the whole.
core::store::Answer<QStringList> ListPaymentTerms();

// The term named `description` (status check 5, 20, 1149 when it cannot be read).
bool ReadPaymentTerm(const QString& description, core::PaymentTermRecord& term);

enum class TermInsertResult {
    Inserted,
    Duplicate,  // a term of that description (letter case aside) exists: nothing written
    Failed,     // the add failed (all 2000 ids in use, or an archive error), reported at 1146;
                // or "cpag" could not be read (in use, ...), reported at 1149: nothing written
};
// Adds the term under the lowest id from "0001" up that is free; its description trimmed at
// both ends first. The id into *id.
TermInsertResult InsertPaymentTerm(core::PaymentTermRecord term, QString* id = nullptr);

// Deletes the term found under `description` (status check 6, 20, 1147 on a failed delete; a
// find that failed checked 5, 20, 1149); a description no term has any more deletes nothing.
// True when a term was deleted.
bool DeletePaymentTerm(const QString& description);

}  // namespace deadlines
