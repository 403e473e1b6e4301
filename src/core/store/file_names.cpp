/*
 * Gives the indexed-file library two rules that answer, from the catalogue, which file names
 * belong to the program.
 */
#include "core/store/file_names.h"

#include <QString>
#include <string>
#include <string_view>

#include "core/archive_catalogue.h"
#include "isam/archive_names.h"
#include "isam/carried_files.h"

namespace core {

void TellFileNames() {
    isam::SetArchiveNameRule([](std::string_view name) {
        // A string_view need not end in a null, so its size goes along.
        return FindArchiveKind(QString::fromUtf8(name.data(), qsizetype(name.size()))) != nullptr;
    });
    isam::SetCarriedFiles([](const std::string& name) {
        return KindOfYearFile(QString::fromStdString(name)) != YearFile::None;
    });
}

}  // namespace core
