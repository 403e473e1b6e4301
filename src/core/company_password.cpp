/*
 * Hashes typed passwords with libsodium and verifies them, both by way of TypedPassword, so that
 * setting and checking agree on which characters count.
 */
#include "core/company_password.h"

#include <sodium.h>

#include <QByteArray>

namespace core {

namespace {

bool SodiumReady() {
    // sodium_init answers 1 when the library is already initialised, so only a negative result is
    // a failure; the static keeps the first answer for good.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

// The cut comes before the trim: three leading blanks leave at most twelve characters of what
// follows them.
QString TypedPassword(const QString& typed) { return typed.left(kPasswordMaxLength).trimmed(); }

std::optional<QString> HashCompanyPassword(const QString& typed) {
    const QByteArray password = TypedPassword(typed).toUtf8();
    if (password.isEmpty()) return QString();
    if (!SodiumReady()) return std::nullopt;
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.constData(), password.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return std::nullopt;
    return QString::fromLatin1(hash);
}

bool CompanyHasPassword(const QString& stored) { return !stored.trimmed().isEmpty(); }

bool CompanyPasswordMatches(const QString& stored, const QString& typed) {
    const QByteArray password = TypedPassword(typed).toUtf8();
    if (!CompanyHasPassword(stored)) return password.isEmpty();
    if (password.isEmpty() || !SodiumReady()) return false;
    const QByteArray hash = stored.trimmed().toLatin1();
    return crypto_pwhash_str_verify(hash.constData(), password.constData(), password.size()) == 0;
}

}  // namespace core
