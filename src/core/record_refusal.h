// The words a refusal of a stored record gives, for the check of an archive from outside
// (core/archive_content.h) and the store's writes (core/store/record_calls.h) alike. The rules
// are each in one place: a value within its field's domain is the value table's
// (core/value_domains.h), judged by ValueRefusal before the store writes; an id within its
// length and an indexed text within its index are the library's own, which its write refuses
// as its check does (isam::FieldBeyondIndex), the store then only wording the refusal
// (WriteRefusal). Every refusal names the record (its id), the field and the value, cut to a
// readable length and its control characters blanked (platform::ReadableName).
//
//   const int status = VmxPut(handle, " 17", record, 0);                 // kTextTooLong
//   const QString refusal = WriteRefusal(*kind, status, " 17", record);
//   // "un testo più lungo del campo nel record  17, campo 2: \"200001\""
#pragma once

#include <QString>
#include <span>
#include <string_view>

#include "core/archive_catalogue.h"
#include "core/value_domains.h"
#include "isam/isam.h"

namespace core {

// The words for a write of a record of `kind` that the library refused for what its check of
// an archive refuses too: kBadId (an id empty or beyond the kind's id length), kTextTooLong
// (the indexed text isam::FieldBeyondIndex names); "" for any other status.
QString WriteRefusal(const ArchiveKind& kind, int status, std::string_view id,
                     const isam::Record& record);

// The first value of a record beyond its field's domain (`domains`, the kind's rows of the
// value table): what is wrong, where, and the value; "" when every value is within its domain.
QString ValueRefusal(std::span<const FieldDomain> domains, std::string_view id,
                     const isam::Record& record);

// A value the library never writes, as the library's check found it (`field` 0: the id).
QString NotAsWrittenRefusal(std::span<const FieldDomain> domains, std::string_view id, int field,
                            isam::RecordVisitor::Fault fault, std::string_view value);

// A stored text as a refusal shows it, quoted (bytes that are not UTF-8 shown as the
// replacement character).
QString QuotedValue(std::string_view bytes);

// A field as a refusal names it: by its name in the value table ("\"imponibile\""), else by its
// number; "" for the record's id (field 0).
QString FieldLabel(std::span<const FieldDomain> domains, int field);

// Where a value stands, for a refusal: "nel record 00000001, campo \"imponibile\"" (a field
// without a name in the domains' table by its number: "campo 7").
QString WhereInRecord(const QString& id, const QString& field);

}  // namespace core
