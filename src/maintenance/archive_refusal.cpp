/*
 * Turns the status of an archive's check into the outcome a restore reports. CheckRefusal settles
 * success, a file in the way and too many open files first; Refused then parts a damaged archive
 * from one that could not be read.
 */
#include "maintenance/archive_refusal.h"

#include <QFile>
#include <QFileInfo>

#include "core/file_in_the_way_text.h"
#include "isam/isam.h"
#include "maintenance/staged_checks.h"

namespace maintenance {
namespace {

// A check's answer that says the archive is not what the program writes (else the disk
// could not read it).
bool Refused(int status) {
    return status == isam::kBadArchive || status == isam::kMissing || status == isam::kBadLayout ||
           status == StagedChecks::kNotChecked;
}

}  // namespace

RestoreOutcome CheckRefusal(const QString& name, int status, const QString& cause,
                            const isam::FileInTheWay& inTheWay) {
    if (status == isam::kOk) return {};
    if (status == isam::kFileInTheWay) return InTheWay(inTheWay);
    if (status == isam::kTooManyFiles) return {RestoreResult::TooManyFiles, name};
    // Any status that Refused does not list counts as a failed read, and its cause is not passed
    // on.
    if (!Refused(status)) return {RestoreResult::UnreadableArchive, name};
    return {RestoreResult::DamagedArchive, name, cause};
}

RestoreOutcome InTheWay(const isam::FileInTheWay& file) {
    const QString path = QFile::decodeName(QByteArray::fromStdString(file.path));
    // Only the file name is given here; the other case keeps the whole path.
    if (file.what == isam::FileInTheWay::What::TooLarge)
        return {RestoreResult::LargerThanWritten, QFileInfo(path).fileName()};
    return {RestoreResult::FileInTheWay, path, core::WhatStandsThere(file.what)};
}

}  // namespace maintenance
