/*
 * Puts into words why an archive was refused for its database's schema. ShowNotAsMade takes the
 * last finding, NotAsMadeText sets the phrase from SchemaObjectText between the archive's name and
 * the remedy, and InUse closes the sentence with the company and year the remedy needs.
 * SchemaObjectText carries no advice, so other messages can use its phrase alone.
 */
#include "core/not_as_made_text.h"

#include <QFile>
#include <QFileInfo>

#include "core/archive_catalogue.h"
#include "core/message_style.h"
#include "core/reporter.h"
#include "platform/control_characters.h"

namespace core {
namespace {

QString Quoted(const std::string& name) {
    return QLatin1Char('"') + platform::ReadableName(QString::fromUtf8(name)) + QLatin1Char('"');
}

// Where the index rebuild reaches the archive `name` from: the company and year in use that
// it belongs to; "" for a common archive, which any of them reaches.
QString InUse(const QString& name) {
    const ArchiveKind* kind = FindArchiveKind(name);
    // An archive name the catalogue does not know gets no hint either, and the sentence then ends
    // at the menu's name.
    if (kind == nullptr || kind->scope == ArchiveScope::Common) return QString();
    if (kind->scope == ArchiveScope::Company)
        return QStringLiteral(", con l'azienda %1 in uso").arg(name.left(2));
    // Year first, then company: "2026ABia" gives year "2026" from its first four characters and
    // company "AB" from the next two.
    return QStringLiteral(", con l'azienda %1 e l'anno %2 in uso")
        .arg(name.mid(4, 2), name.left(4));
}

}  // namespace

QString SchemaObjectText(const isam::NotAsMade& found) {
    using Kind = isam::NotAsMade::Kind;
    using How = isam::NotAsMade::How;
    const QString name = Quoted(found.name);
    const bool table = found.kind == Kind::Table;
    // Tested before the kind is: whatever is missing and is no table is told as an index.
    if (found.how == How::Missing)
        return (table ? QStringLiteral("la tabella ") : QStringLiteral("l'indice ")) + name +
               QStringLiteral(" mancante");
    // A changed view or trigger does not stop here; it goes on to the switch and is told as an
    // object the program does not create.
    if (found.how == How::Changed && (table || found.kind == Kind::Index))
        return table ? QStringLiteral("la tabella ") + name +
                           QStringLiteral(" diversa da come la crea il programma")
                     : QStringLiteral("l'indice ") + name +
                           QStringLiteral(" diverso da come lo crea il programma");
    QString what;
    switch (found.kind) {
        case Kind::Table:
            what = QStringLiteral("una tabella ");
            break;
        case Kind::Index:
            what = QStringLiteral("un indice ");
            break;
        case Kind::View:
            what = QStringLiteral("una vista ");
            break;
        case Kind::Trigger:
            what = QStringLiteral("un trigger ");
            break;
    }
    return what + name + QStringLiteral(" che il programma non crea");
}

QString NotAsMadeText(const isam::NotAsMade& found) {
    // Only the file name is kept, without its folder, because InUse reads company and year at
    // fixed positions in it.
    const QString archive =
        QFileInfo(QFile::decodeName(QByteArray::fromStdString(found.archive))).fileName();
    return QStringLiteral("L'archivio ") + platform::ReadableName(archive) +
           QStringLiteral(" è stato modificato fuori dal programma, con ") +
           SchemaObjectText(found) +
           QStringLiteral(
               ": il programma non lo usa e non vi ha scritto nulla.\r\r"
               "Per rimetterlo come lo crea il programma, con tutti i suoi dati, "
               "eseguire \"Ricostruzione indici\" dal menu Varie") +
           InUse(archive) + QLatin1Char('.');
}

void ShowNotAsMade() {
    Report(NotAsMadeText(isam::LastNotAsMade()), kStyleCritical, QStringLiteral("Errore"));
}

}  // namespace core
