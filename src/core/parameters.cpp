#include "core/parameters.h"

#include "core/archive_access.h"
#include "core/archives.h"

namespace core {

namespace {
const QString kParametersId = QStringLiteral("1");
}

void CopyParametersReadBuffer() {
    gParametersWriteBuffer = gParametersReadBuffer;
    gParametersWriteBuffer.reservedBlock = {};
    gParametersWriteBuffer.reservedTexts3 = {};
    gParametersWriteBuffer.reservedListA[0].clear();
    gParametersWriteBuffer.reservedListB[0].clear();
    gParametersWriteBuffer.reservedListC[0].clear();
    gParametersWriteBuffer.reminderLetterLines[0].clear();
}

bool ReadParametersRecord(int position) {
    ReadRecord(gParametersFile, 0, kReadFind, kParametersId, gParametersReadBuffer);
    const bool read = gIsamStatus == 0;
    CheckIsamStatus(kOpRead, kArchiveParameters, position);
    return read;
}

bool WriteParametersRecord(int writePosition, int readPosition) {
    WriteRecord(gParametersFile, kParametersId, gParametersWriteBuffer, kWriteStore);
    const bool written = gIsamStatus == 0;
    CheckIsamStatus(kOpWrite, kArchiveParameters, writePosition);
    return ReadParametersRecord(readPosition) && written;
}

}  // namespace core
