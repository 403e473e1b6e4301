#include "core/parameters.h"

#include "core/archive_status.h"
#include "core/store/finds.h"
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
    const auto parameters = store::FindId<ParametersRecord>(kParametersId);
    if (parameters) gParametersReadBuffer = *parameters;
    CheckStatus(parameters.status, kOpRead, kArchiveParameters, position);
    return bool(parameters);
}

bool WriteParametersRecord(int writePosition, int readPosition) {
    const bool written =
        CheckStatus(store::Store(kParametersId, gParametersWriteBuffer), kOpWrite,
                    kArchiveParameters, writePosition) == isam::kOk;
    return ReadParametersRecord(readPosition) && written;
}

}  // namespace core
