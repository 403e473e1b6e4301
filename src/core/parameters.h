// The parameters record "1" of "param": reading it as the session's parameters
// (core/store/session_records.h), the record as it is written, and the rewrite with its
// read-back.
#pragma once

#include "core/records/parameters_record.h"

namespace core {

// The record as it is written: `read` without the fields no writer carries (reservedBlock,
// reservedTexts3 and entry 0 of the four text lists, which stay empty).
ParametersRecord WritableParameters(const ParametersRecord& read);

// Reads the record "1" of the open "param" and puts it in force for the session, with the
// status check (5, 22, position). False when the read failed: the session's parameters are
// then unchanged, so a caller can tell a failed read from a record read with `initialised` 0.
bool ReadParametersRecord(int position);

// Writes `record` under "1" (mode 0; status check 4, 22, writePosition) and reads it back
// (readPosition). False when the write or the read-back failed.
bool StoreParametersRecord(const ParametersRecord& record, int writePosition, int readPosition);

}  // namespace core
