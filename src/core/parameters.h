// The parameters record "1" of "param": reading it into gParametersReadBuffer, the copy into
// gParametersWriteBuffer before a rewrite, and the rewrite with its read-back.
#pragma once

#include "core/records/parameters_record.h"

namespace core {

// Copies the read record into the write record, all but the fields no writer carries
// (reservedBlock, reservedTexts3 and entry 0 of the four text lists, which stay empty).
void CopyParametersReadBuffer();
// The record as it is written: `read` without the fields no writer carries.
ParametersRecord WritableParameters(const ParametersRecord& read);

// Reads the record "1" on gParametersFile into gParametersReadBuffer, with the status check
// (5, 22, position). False when the read failed: the read record is then unchanged, so a
// caller can tell a failed read from a record read with `initialised` 0.
bool ReadParametersRecord(int position);

// Writes gParametersWriteBuffer under "1" (mode 0; status check 4, 22, writePosition) and
// reads it back (readPosition). False when the write or the read-back failed.
bool WriteParametersRecord(int writePosition, int readPosition);
// The same for the record given.
bool StoreParametersRecord(const ParametersRecord& record, int writePosition, int readPosition);

}  // namespace core
