/*
 * Builds and shows the message for a marker file, left by a restore of the archives, that the
 * library would not accept. BadMarkerText reads the library's last bad marker, words its fault and
 * names the one file to remove; ShowBadMarker reports that text as a critical error. The text
 * depends on what the library last recorded, so it is to be asked for before another marker is
 * examined.
 */
#include "core/store/bad_marker_message.h"

#include <QDir>
#include <QFile>

#include "core/reporter.h"
#include "isam/marker_list.h"
#include "platform/control_characters.h"

namespace core {
namespace {

QString Decoded(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

// The path is made readable before the quotes go round it, so the outer quotes are added as they
// are.
QString Quoted(const QString& path) {
    return QLatin1Char('"') + platform::ReadableName(QDir::toNativeSeparators(path)) +
           QLatin1Char('"');
}

}  // namespace

QString BadMarkerText() {
    using Fault = isam::BadMarker::Fault;
    // One copy serves the whole message, so the fault, the marker and the entry belong to the same
    // record.
    const isam::BadMarker bad = isam::LastBadMarker();
    const QString marker = Decoded(bad.marker);
    const QString entry = Decoded(bad.entry);
    // A new file lies beside the marker, in the folder.
    const bool newFile = bad.fault == Fault::NewNotRegular || bad.fault == Fault::NewSecondName;
    // The entry is resolved against the marker's folder: marker D:/dati/m with entry f gives
    // D:/dati/f. For the other faults this stays empty and the message names the marker as the
    // file to remove.
    const QString fresh = newFile ? QFileInfo(marker).dir().filePath(entry) : QString();
    const QString secondName = QStringLiteral("ha anche un altro nome (un collegamento fisso)");
    QString what;
    // Each text continues the sentence "Il file ..., lasciato da un ripristino degli archivi, "
    // and is followed by a colon, so it starts in lower case and has no full stop. With no default
    // case, a compiler can warn of a Fault value added without its text.
    switch (bad.fault) {
        case Fault::NotRegular: what = QStringLiteral("non è un file regolare"); break;
        case Fault::SecondName: what = secondName; break;
        case Fault::TooLarge:
            what = QStringLiteral("è più grande di quanto un ripristino possa scrivere");
            break;
        case Fault::BadEntry:
            what = QStringLiteral("nomina ") + Quoted(entry) +
                   QStringLiteral(", che non è un archivio della cartella dei dati");
            break;
        case Fault::Repeated: what = QStringLiteral("nomina due volte ") + Quoted(entry); break;
        case Fault::NewNotRegular:
            what = QStringLiteral("il nuovo file ") + Quoted(fresh) +
                   QStringLiteral(" non è un file regolare");
            break;
        case Fault::NewSecondName:
            what = QStringLiteral("il nuovo file ") + Quoted(fresh) + QLatin1Char(' ') + secondName;
            break;
        // Keeps the sentence whole even when no fault is recorded.
        case Fault::None: what = QStringLiteral("non è valido"); break;
    }
    // The file to remove: the odd new file of an archive, else the marker itself.
    return QStringLiteral("Il file ") + Quoted(marker) +
           QStringLiteral(", lasciato da un ripristino degli archivi, ") + what +
           QStringLiteral(": nessun archivio è stato modificato.\r\rSe nessuna postazione sta "
                          "ripristinando gli archivi, eliminare il file ") +
           Quoted(newFile ? fresh : marker) + QStringLiteral(" e riprovare.");
}

void ShowBadMarker() { Report(BadMarkerText(), kStyleCritical, QStringLiteral("Errore")); }

}  // namespace core
