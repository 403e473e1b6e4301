#include "vat_communication/telematic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "core/runtime.h"

namespace vat_communication {

QString TelematicFolder() { return core::runtime::ProgramDir() + QStringLiteral("Spesometro/"); }

QString TelematicFilePath(const QString& taxCode, const QString& year) {
    return TelematicFolder() + taxCode.trimmed() + QLatin1Char('-') + year + QStringLiteral(".spe");
}

std::optional<QString> WriteTelematicFile(const QString& folder, const QString& path,
                                          const std::vector<QByteArray>& records) {
    if (!QDir().mkpath(folder))
        return QStringLiteral("Impossibile creare la cartella %1").arg(QDir::toNativeSeparators(folder));
    // The file must lie in the folder itself, whatever its name holds or where links lead.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QFileInfo target(path);
    const QString targetFolder = QFileInfo(target.absolutePath()).canonicalFilePath();
    const bool inside = !canonicalFolder.isEmpty() && targetFolder == canonicalFolder &&
                        (!target.exists() || (!target.isSymLink() && !target.isDir()));
    if (!inside)
        return QStringLiteral("Il percorso del file non è valido: %1").arg(QDir::toNativeSeparators(path));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    for (const QByteArray& record : records) {
        if (file.write(record + QByteArrayLiteral("A\r\n")) != record.size() + 3) {
            const QString error = file.errorString();
            file.cancelWriting();
            return error;
        }
    }
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

TelematicOutcome GenerateTelematicFile(const DeclarantPage& page, const CommunicationLists& lists) {
    TelematicOutcome outcome;
    TelematicRecords built = BuildTelematicRecords(page, lists);
    if (built.refusal) {
        outcome.refusal = built.refusal;
        return outcome;
    }
    const QString path = TelematicFilePath(page.taxCode, page.year);
    if (const std::optional<QString> error = WriteTelematicFile(TelematicFolder(), path, built.records)) {
        outcome.refusal = Refusal{*error, QStringLiteral("Errore"), QString()};
        return outcome;
    }
    outcome.path = path;
    return outcome;
}

}  // namespace vat_communication
