/*
 * Saves the parameters in two steps that must succeed together: the "rr" file first, then the
 * record. The file's earlier bytes are kept in memory, so a failed store of the record can be
 * undone. A result with `saved` false and an empty `refusal` means that the record's store failed.
 */
#include "companies/parameters_save.h"

#include "core/parameters.h"
#include "core/store/open_archives.h"
#include "core/value_domains.h"
#include "platform/data_folder_files.h"
#include "platform/small_file.h"

namespace companies {

ParametersSave SaveParameters(const core::ParametersRecord& record, const QString& rrPath,
                              const QByteArray& rrLine, int writePosition, int readPosition) {
    ParametersSave save;
    if (!core::InDomain(core::Domain::MinimumVatDebit, record.minimumVatDebit)) {
        save.refusal = core::kBeyondDomainText;
        return save;
    }
    const platform::SmallFile rrBefore = platform::ReadSmallFile(rrPath);
    // A file that could not be read counts as different. When the bytes are equal nothing is
    // written, and nothing has to be put back later.
    const bool rrChanges = !rrBefore.read() || rrBefore.bytes != rrLine;
    if (rrChanges) {
        const platform::DataWrite written = platform::ReplaceDataFile(rrPath, rrLine);
        if (!written.written()) {
            save.refusal = written.standsInItsPlace()
                               ? written.Refusal()
                               : QStringLiteral("Impossibile scrivere il file ") + rrPath;
            return save;
        }
    }
    {
        // The block closes the archive before "rr" is put back.
        const core::store::OpenArchives open({core::store::Archive::Parameters});
        save.saved = core::StoreParametersRecord(record, writePosition, readPosition);
    }
    if (!save.saved && rrChanges) {
        // Three cases: a file that was read gets its old bytes back, one that was not there is
        // removed, and one whose reading was refused is left alone, since its earlier content is
        // unknown.
        if (rrBefore.read())
            platform::ReplaceDataFile(rrPath, rrBefore.bytes);
        else if (!rrBefore.refused())
            platform::RemoveDataFile(rrPath);
    }
    return save;
}

}  // namespace companies
