/*
 * Decides whether archive files already on disk hinder a creation, and words the refusals shown to
 * the user. FilesInTheWay collects the files that block a create; LeftAsCreated starts from that
 * answer and, when something blocks, examines the archive's records and then its layout. The two
 * message functions share NamedFiles, which keeps a long list of files short.
 */
#include "companies/archives_in_the_way.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/archive_catalogue.h"
#include "core/store/archive_by_name.h"
#include "core/store/range_scan.h"
#include "core/store/raw_records.h"
#include "core/store/whole_archives.h"
#include "isam/archive_names.h"
#include "isam/isam.h"
#include "platform/control_characters.h"

namespace companies {
namespace {

// The most files a message names one by one.
constexpr qsizetype kNamedFiles = 6;

// Whether anything stands at `path`, a link not followed.
bool Stands(const QString& path) {
    struct stat info;
    // lstat looks at the link itself, so a link whose target is gone still counts as standing;
    // stat would report nothing there.
    return lstat(QFile::encodeName(path).constData(), &info) == 0;
}

}  // namespace

QStringList FilesInTheWay(const QStringList& archives) {
    QStringList files;
    for (const QString& archive : archives) {
        if (isam::Creatable(QFile::encodeName(archive).toStdString()) == isam::kOk) continue;
        for (const char* extension : {isam::kDataEnding, isam::kLayoutEnding, isam::kLocksEnding}) {
            const QString path = archive + QLatin1String(extension);
            if (Stands(path)) files << QFileInfo(path).fileName();
        }
    }
    return files;
}

bool LeftAsCreated(const QString& archive, const FilledRecords& filled) {
    // When nothing blocks a create there is nothing to open, and the answer is already yes.
    if (FilesInTheWay({archive}).isEmpty()) return true;
    const core::ArchiveKind* kind = core::FindArchiveKind(QFileInfo(archive).fileName());
    // Without a catalogue entry there is no id length or layout to check against, so the archive
    // cannot be vouched for.
    if (kind == nullptr) return false;
    bool asCreated = false;
    {
        // The inner block ends the life of `opened` before the layout check below goes to the same
        // archive by name.
        const core::store::ArchiveByName opened(archive, 0, {});
        if (!opened.opened()) return false;
        std::int64_t count = 0;
        // A limit of 1 is enough to tell an empty archive from one with records, however many it
        // holds.
        if (core::store::CountInRange(opened.handle(), 0, {}, 1, count) != isam::kOk) return false;
        asCreated = count == 0;
        // Without `filled`, a single record is enough for the answer to be no.
        if (!asCreated && filled) {
            // Held against the records it should hold: counted to one more, then read.
            const auto expected = filled();
            std::map<QString, isam::Record> records;
            // The order of the tests keeps the reading small. With 3 records expected the count
            // stops at 4: a result of 4 differs from 3 and ends the chain before ReadRawRecords.
            // An empty expectation fails as well, because the archive is known to hold something.
            asCreated = expected && !expected->empty() &&
                        core::store::CountInRange(opened.handle(), 0, {},
                                                  static_cast<std::int64_t>(expected->size()) + 1,
                                                  count) == isam::kOk &&
                        count == static_cast<std::int64_t>(expected->size()) &&
                        core::store::ReadRawRecords(opened.handle(), records) == isam::kOk &&
                        records == *expected;
        }
    }
    return asCreated && core::store::CheckArchiveLayout(archive, kind->idLength, kind->layout,
                                                        nullptr) == isam::kOk;
}

QString NamedFiles(const QStringList& files) {
    QStringList quoted;
    // The smaller of the two sizes is taken because first() must not be asked for more entries
    // than the list has.
    for (const QString& file : files.first(std::min(files.size(), kNamedFiles)))
        quoted << QLatin1Char('"') + platform::ReadableName(file) + QLatin1Char('"');
    QString text = quoted.join(QStringLiteral(", "));
    // With 8 files, six are quoted and the text ends in " e altri 2 file"; with exactly 6 nothing
    // is added.
    if (files.size() > kNamedFiles)
        text += QStringLiteral(" e altri %1 file").arg(files.size() - kNamedFiles);
    return text;
}

QString SlotsInTheWayText(const QStringList& files) {
    return QStringLiteral(
               "Non si possono aprire più aziende: per ogni codice libero ci sono già "
               "file di archivi nella cartella dei dati, lasciati come sono (") +
           NamedFiles(files) + QStringLiteral(").");
}

QString YearInTheWayText(const QStringList& files) {
    return QStringLiteral(
               "Archivi del nuovo anno già presenti nella cartella dei dati, lasciati "
               "come sono (") +
           NamedFiles(files) + QStringLiteral("): il nuovo anno non è stato aperto.");
}

}  // namespace companies
