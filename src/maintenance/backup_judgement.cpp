#include "maintenance/backup_judgement.h"

#include <QFileInfo>
#include <QMap>

#include "core/archive_content.h"
#include "isam/archive_in_bytes.h"
#include "isam/isam.h"
#include "maintenance/archive_refusal.h"
#include "maintenance/backup_zip_check.h"

namespace maintenance {
namespace {

std::function<void(const QString&)> gOnArchiveJudged;

// The two parts of an archive among the inputs.
struct Parts {
    const platform::ZipInput* data = nullptr;
    const platform::ZipInput* layout = nullptr;
};

// The file name of an input, as its entry names it.
QString FileNameOf(const platform::ZipInput& input) {
    return QFileInfo(Slashed(QString::fromStdString(input.entryName))).fileName();
}

// The bytes of an input read whole (a layout file: within the bytes a layout file holds);
// false when they cannot be read.
bool ReadWhole(const platform::ZipInput& input, std::string& bytes) {
    bytes.assign(static_cast<std::size_t>(input.size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t got = 0;
        if (!input.reader(done, bytes.data() + done, bytes.size() - done, got) || got == 0)
            return false;
        done += got;
    }
    return true;
}

}  // namespace

RestoreOutcome JudgeInputs(const std::vector<platform::ZipInput>& inputs) {
    QMap<QString, Parts> archives;  // by name, the order the restore checks them in
    for (const platform::ZipInput& input : inputs) {
        const QString name = FileNameOf(input);
        if (!Restored(name)) continue;
        if (const int part = PartOf(name); part == 1) archives[name.chopped(4)].data = &input;
        else if (part == 2) archives[name.chopped(4)].layout = &input;
    }
    for (auto it = archives.cbegin(); it != archives.cend(); ++it) {
        const QString& name = it.key();
        // An archive without a part is refused before the backup opens anything
        // (MissingArchivePart), and by the restore's choice of the zip's entries.
        if (it->data == nullptr || it->layout == nullptr) continue;
        if (gOnArchiveJudged) gOnArchiveJudged(name);
        isam::ArchiveInBytes archive;
        // A layout file larger than the program writes is refused at its open, as its entry
        // would be by the restore.
        if (it->layout->size > std::uint64_t(isam::kMaxMetaSize))
            return {RestoreResult::LargerThanWritten, FileNameOf(*it->layout)};
        if (!ReadWhole(*it->layout, archive.layoutFile))
            return {RestoreResult::UnreadableArchive, name};
        archive.database = it->data->reader;
        archive.databaseSize = it->data->size;
        const core::ArchiveContentCheck check = core::CheckArchiveContent(archive, name);
        if (const RestoreOutcome refusal = CheckRefusal(name, check.status, check.cause, {});
            refusal.result != RestoreResult::Done)
            return refusal;
    }
    return {};
}

RestoreOutcome JudgeEntries(const QString& zipPath) {
    platform::ZipReader zip;
    if (!zip.Open(zipPath.toStdString())) return {RestoreResult::NotReadable, zipPath};
    return ChooseEntries(zip, zipPath).refusal;
}

void testing::OnArchiveJudged(std::function<void(const QString& archive)> hook) {
    gOnArchiveJudged = std::move(hook);
}

}  // namespace maintenance
