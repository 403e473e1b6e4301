/*
 * Turns the declarant page and the lists into a file on disk. GenerateTelematicFile first has all
 * records built in memory, and only without a refusal does it form the path and call
 * WriteTelematicFile. A failure of either step comes back in outcome.refusal with the path left
 * empty.
 */
#include "vat_communication/telematic_file.h"

#include <QDir>
#include <QFileInfo>

#include "core/runtime.h"
#include "platform/data_folder_files.h"

namespace vat_communication {

QString TelematicFolder() { return core::runtime::ProgramDir() + QStringLiteral("Spesometro/"); }

QString TelematicFilePath(const QString& taxCode, const QString& year) {
    return TelematicFolder() + taxCode.trimmed() + QLatin1Char('-') + year + QStringLiteral(".spe");
}

std::optional<QString> WriteTelematicFile(const QString& folder, const QString& path,
                                          const std::vector<QByteArray>& records) {
    // The folder must exist before the comparison below, because canonicalFilePath gives an empty
    // text for a path that does not exist.
    const platform::DataWrite made = platform::MakeDataFolder(folder);
    if (!made.written()) return made.Refusal();
    // The file must lie in the folder itself, whatever its name holds.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QFileInfo target(path);
    // Canonical forms make two spellings of one folder agree, while a name such as "sub/x.spe" has
    // another parent and is refused.
    const QString targetFolder = QFileInfo(target.absolutePath()).canonicalFilePath();
    if (canonicalFolder.isEmpty() || targetFolder != canonicalFolder)
        return QStringLiteral("Il percorso del file non è valido: %1").arg(QDir::toNativeSeparators(path));

    QByteArray bytes;
    // The ending is added here, so the records must come without it.
    for (const QByteArray& record : records) bytes += record + QByteArrayLiteral("A\r\n");
    // A link at the file's name, dangling or not, is refused and never followed.
    const platform::DataWrite written = platform::ReplaceDataFile(path, bytes);
    if (!written.written()) return written.Refusal();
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
