/*
 * Turns a backup's choice into quoted file patterns, finds the files these match, and holds the
 * naming and size rules by which backup and restore judge a file. BackupItemList writes one
 * string, which FilesOfItemList takes apart again through ItemPatterns; a name found in a folder
 * must then pass both MatchesPattern and KindOfBackupFile. The paths that come out are what
 * MissingArchivePart checks for whole archives. Files are judged by name alone and none is opened,
 * so one may still change or vanish after it was listed.
 */
#include "maintenance/backup_items.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "isam/archive_names.h"
#include "isam/isam.h"

namespace maintenance {

// Folder and name are joined with nothing between them, so `dataDir` must end in "/".
QString BackupItemList(const QString& dataDir, const BackupChoice& choice) {
    auto item = [](const QString& pattern) { return QLatin1Char('"') + pattern + QLatin1Char('"'); };
    // Case is ignored when matching, so this takes "2024AB--.isx" as well as the .ISD, .ISM and
    // .ISF files, but not "2024ABBK.DAT", whose ending does not begin with I.
    if (choice.wholeDirectory) return item(dataDir + QStringLiteral("*.I??"));
    // The two "?" stand for exactly two characters after the company code: with year 2024 and
    // company AB the first pattern takes both "2024AB--.isx" and "2024ABBK.DAT".
    QStringList items = {item(dataDir + choice.year + choice.companyCode + QStringLiteral("??.* ")),
                         item(dataDir + choice.companyCode + QStringLiteral("??.* "))};
    if (choice.commonArchives) {
        for (const QString& common : kCommonArchives) {
            items << item(dataDir + common + QStringLiteral(".* "));
        }
    }
    return items.join(QLatin1Char(' '));
}

QStringList ItemPatterns(const QString& itemList) {
    QStringList patterns;
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    for (const QRegularExpressionMatch& match : quoted.globalMatch(itemList)) {
        const QString pattern = match.captured(1).trimmed();
        if (!pattern.isEmpty()) patterns << pattern;
    }
    return patterns;
}

bool MatchesPattern(const QString& name, const QString& pattern) {
    // Backtracking over the last "*" only: linear enough for file names.
    qsizetype n = 0, p = 0, star = -1, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == QLatin1Char('?') ||
             (pattern[p] != QLatin1Char('*') && pattern[p].toCaseFolded() == name[n].toCaseFolded()))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            star = p++;
            resume = n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*')) ++p;
    // The name is used up here, so anything left of the pattern but "*" is a failure: "AB?" does
    // not match "AB".
    return p == pattern.size();
}

QStringList FilesOfItemList(const QString& itemList) {
    QStringList files;
    // Patterns may overlap, and a path listed twice would become two entries of the same name in
    // the zip, which ChooseEntries refuses as unsafe.
    QSet<QString> taken;
    QMap<QString, QStringList> listed;  // each folder's names, listed once
    for (const QString& pattern : ItemPatterns(itemList)) {
        const QFileInfo where(pattern);
        const QDir folder = where.dir();
        const QString namePattern = where.fileName();
        auto names = listed.find(folder.path());
        if (names == listed.end()) {
            // Links, pipes, devices and folders too: whatever stands at the name of a file a
            // backup takes is judged by the backup's open, which refuses it, named.
            names = listed.insert(folder.path(),
                                  folder.entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                       QDir::NoDotAndDotDot,
                                                   QDir::Name));
        }
        for (const QString& name : *names) {
            if (!MatchesPattern(name, namePattern) || KindOfBackupFile(name) == BackupFile::None)
                continue;
            const QString path = QDir::cleanPath(folder.absoluteFilePath(name));
            if (!taken.contains(path)) {
                taken.insert(path);
                files << path;
            }
        }
    }
    return files;
}

QString MissingArchivePart(const QStringList& files) {
    const QSet<QString> taken(files.begin(), files.end());
    for (const QString& file : files) {
        const BackupFile kind = KindOfBackupFile(QFileInfo(file).fileName());
        // A lock file alone is no archive's: the restore never puts one back.
        if (kind != BackupFile::ArchiveData && kind != BackupFile::ArchiveLayout) continue;
        for (const char* needed : {isam::kDataEnding, isam::kLayoutEnding}) {
            // Both endings are four characters long, so "/dati/AB01.ISM" gives "/dati/AB01" and
            // then each part in turn; if only the layout file was taken, "/dati/AB01.ISD" is
            // returned.
            const QString part = file.chopped(4) + QLatin1String(needed);
            if (!taken.contains(part)) return part;
        }
    }
    return QString();
}

long long MostBytesOf(BackupFile kind) {
    switch (kind) {
        case BackupFile::ArchiveLayout:
            return isam::kMaxMetaSize;
        case BackupFile::ArchiveLocks:
            return isam::kMaxLockFileSize;
        case BackupFile::LastBackupDate:
            return kLastBackupDateBytes;
        case BackupFile::ActivityLog:
            return kActivityLogMostBytes;
        case BackupFile::ArchiveData:
        case BackupFile::None:
            break;
    }
    // Negative means no fixed bound: callers must test for it before comparing, since -1 cast to
    // unsigned would be a huge limit.
    return -1;
}

BackupFile KindOfBackupFile(const QString& fileName) {
    switch (core::KindOfYearFile(fileName)) {
        case core::YearFile::ActivityLog:
            return BackupFile::ActivityLog;
        case core::YearFile::LastBackupDate:
            return BackupFile::LastBackupDate;
        case core::YearFile::None:
            break;
    }
    const struct {
        const char* extension;
        BackupFile kind;
    } parts[] = {{isam::kDataEnding, BackupFile::ArchiveData},
                 {isam::kLayoutEnding, BackupFile::ArchiveLayout},
                 {isam::kLocksEnding, BackupFile::ArchiveLocks}};
    for (const auto& part : parts) {
        const QLatin1String extension(part.extension);
        // The ending is compared with regard to case, unlike in MatchesPattern, and what precedes
        // it must be a name the catalogue knows.
        if (fileName.endsWith(extension) &&
            core::FindArchiveKind(fileName.chopped(extension.size())) != nullptr) {
            return part.kind;
        }
    }
    return BackupFile::None;
}

QString EntryNameOf(const QString& path) {
    // An absolute, cleaned path has no "." or ".." parts left, so "/srv/dati/civa.ISD" becomes
    // "srv/dati/civa.ISD", a plain relative name of the form the restore's choice of entries
    // accepts.
    QString entry = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (entry.startsWith(QLatin1Char('/'))) entry.remove(0, 1);
    return entry;
}

}  // namespace maintenance
