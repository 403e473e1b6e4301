#include "companies/stopped_creation.h"

#include <QRegularExpression>
#include <map>

#include "companies/archives_in_the_way.h"
#include "core/archive_status.h"
#include "core/company_year_archives.h"
#include "core/session.h"
#include "core/store/archive_by_name.h"
#include "core/store/raw_records.h"
#include "core/store/whole_archives.h"

namespace companies {
namespace {

using Records = std::map<QString, isam::Record>;

// The suffix of the company's own archive.
const QString kCompanySuffix = QString::fromLatin1(core::kCompanyArchiveSuffix);

bool IsYear(const QString& text) {
    static const QRegularExpression year(QStringLiteral("^[0-9]{4}$"));
    return year.match(text).hasMatch();
}

bool IsCode(const QString& text) {
    static const QRegularExpression code(QStringLiteral("^[A-Z]{2}$"));
    return code.match(text).hasMatch();
}

// The archive of `suffix` of `year` under the code `code` (the company's own archive has no
// year).
QString ArchiveOf(const QString& year, const QString& code, const QString& suffix) {
    return suffix == kCompanySuffix ? core::CompanyArchiveName(code, suffix)
                                    : core::YearArchiveName(year, code, suffix);
}

// What the creation writes into its archive of `suffix`: a new company's starting records, a
// copy's source's records as they are now (nullopt when the source cannot be read: nothing but
// an archive without records is then the copy's).
std::optional<Records> Written(const SlotMaking& making, const QString& suffix) {
    if (making.source.isEmpty()) {
        const core::StartingRecords starting = core::NewCompanyStartingRecords(suffix);
        return Records(starting.records.begin(), starting.records.end());
    }
    const core::store::ArchiveByName source(ArchiveOf(making.year, making.source, suffix), 0, {});
    Records records;
    if (!source.opened() || core::store::ReadRawRecords(source.handle(), records) != isam::kOk)
        return std::nullopt;
    return records;
}

}  // namespace

void RecordMaking(core::CompanyRecord& slot, const SlotMaking& making) {
    slot.address = making.year;
    slot.town = making.source;
}

std::optional<SlotMaking> RecordedMaking(const core::CompanyRecord& slot) {
    if (!IsYear(slot.address) || !(slot.town.isEmpty() || IsCode(slot.town))) return std::nullopt;
    return SlotMaking{slot.address, slot.town};
}

std::optional<QStringList> StoppedCreationLeft(const core::CompanyRecord& slot, const QString& code,
                                               const QStringList& onDisk) {
    // The archives the creation makes, by full name, with their suffixes.
    std::map<QString, QString> made;
    const std::optional<SlotMaking> making = RecordedMaking(slot);
    if (making && IsCode(code)) {
        for (const core::YearArchive& year : core::kYearArchives)
            if (core::MadeWithTheYear(year))
                made[ArchiveOf(making->year, code, QString::fromLatin1(year.suffix))] =
                    QString::fromLatin1(year.suffix);
        made[ArchiveOf(making->year, code, kCompanySuffix)] = kCompanySuffix;
    }
    QStringList left;
    for (const QString& archive : onDisk) {
        const auto own = made.find(archive);
        if (own == made.end()) {
            // Another archive under the code: no hindrance only when the library's rule calls
            // it a create that did not finish - not the creation's, left as it is.
            if (!FilesInTheWay({archive}).isEmpty()) return std::nullopt;
            continue;
        }
        if (!LeftAsCreated(archive, [&] { return Written(*making, own->second); }))
            return std::nullopt;
        left << archive;
    }
    return left;
}

bool RemoveStoppedCreation(const QStringList& archives, int position) {
    bool removed = true;
    for (const QString& archive : archives) {
        const int status = core::store::KillByName(archive);
        if (status == isam::kOk || status == isam::kMissing) continue;
        // The archive's number would name one kind only: the position tells the place.
        core::CheckStatus(status, core::kOpKill, 0, position);
        removed = false;
    }
    return removed;
}

}  // namespace companies
