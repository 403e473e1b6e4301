// The save of the parameters window (Parges, OK) as one operation over two files: the network
// choice "rr" beside the program, then the parameters record "1". "rr" is written through the
// data folder's no-link door (platform/data_folder_files.h): in a one-user installation the
// program's folder is the data folder. When the record is not stored, "rr" goes back to what
// it held (removed when there was none), so that neither file changed.
//
//   const ParametersSave save = SaveParameters(record, programFolder + "rr", line);
//   if (!save.refusal.isEmpty()) core::ShowMessage(save.refusal, ...);   // "rr" not written
//
// A minimum VAT debit beyond its domain (core/value_domains.h) is refused before anything is
// written (core::kBeyondDomainText). A failed store of the record is told by its status check.
#pragma once

#include <QByteArray>
#include <QString>

#include "core/records/parameters_record.h"

namespace companies {

struct ParametersSave {
    bool saved = false;
    // Nothing written: the sentence that says why ("rr" could not be written, named; or a
    // value beyond its domain).
    QString refusal;
};

// Writes `rrLine` into the file `rrPath` when it does not hold it already, then `record` with
// its read-back (status positions `writePosition`, `readPosition`).
ParametersSave SaveParameters(const core::ParametersRecord& record, const QString& rrPath,
                              const QByteArray& rrLine, int writePosition, int readPosition);

}  // namespace companies
