// The two calls of the index rebuild that the window VALL2 makes for each archive, behind an
// interface so that the retry and message rules can be driven by a fake:
//
//   QString message;
//   int status = rebuilder.VTRebuild(dataDir + "2024ABpc.isd", message);
//   if (status == 0 && message == kEndOfFileMessage) ...   // rebuilt through the whole file
//
// The program's rebuilder is the indexed-file library's own, through the store
// (store::RebuildArchive), which checks the integrity of the rebuilt copy before it takes the
// archive's place. Archives are named by their data file with the extension ".isd"; the call
// reaches the archive whose files are NAME.ISD, NAME.ISM and NAME.ISF.
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace maintenance {

// The message of a rebuild that went through the whole file.
inline constexpr char kEndOfFileMessage[] = "-EOF-,";

class IndexRebuilder {
public:
    virtual ~IndexRebuilder() = default;
    // Rebuilds the archive of the data file; the status (0 rebuilt; 1 and 4 ask for a map
    // and one more try; 11 neither success nor error) and the message.
    virtual int VTRebuild(const QString& fileName, QString& message) = 0;
    // Makes the archive's map before a rebuild; its status is not looked at.
    virtual int VTMakeMap(const QString& fileName) = 0;
};

// The library's rebuild: status 0 with kEndOfFileMessage when the archive was rebuilt and
// passes its check; otherwise the library's status with a short Italian message.
class LibraryIndexRebuilder : public IndexRebuilder {
public:
    int VTRebuild(const QString& fileName, QString& message) override;
    int VTMakeMap(const QString& fileName) override;
};

// The archive named by a data-file name ("/dati/2024ABpc.isd" -> "/dati/2024ABpc").
QString ArchiveOfDataFile(const QString& fileName);

// The rebuilder that VALL2 uses: the library's, unless a test installs a factory.
std::unique_ptr<IndexRebuilder> MakeIndexRebuilder();
void SetIndexRebuilderFactory(std::function<std::unique_ptr<IndexRebuilder>()> factory);

}  // namespace maintenance
