// The company password as it is kept in the company list: empty when the company has no
// password, otherwise a salted slow hash (Argon2id, in the self-describing text form that
// carries its salt and costs) of the typed text, trimmed. The typed text itself is never
// stored, shown or logged.
#pragma once

#include <QString>
#include <optional>

namespace core {

// The longest password a field accepts.
inline constexpr int kPasswordMaxLength = 15;

// The text that counts of what was typed: its first 15 characters, trimmed.
QString TypedPassword(const QString& typed);

// The stored form of a typed password: empty when the typed text is empty or blank;
// nothing when the hash could not be made (out of memory).
std::optional<QString> HashCompanyPassword(const QString& typed);

// True when the company has a password.
bool CompanyHasPassword(const QString& stored);

// True when the typed text is the company's password; with no password stored, only an
// empty or blank text matches.
bool CompanyPasswordMatches(const QString& stored, const QString& typed);

}  // namespace core
