// The texts that describe a failure of the CD writer to the user of the backup to CD.
#pragma once

#include <QString>
#include <cstdint>

namespace core {

// The text of a disc-writer error code, followed by " (", the code and ")."; a code without
// a text gives only " (", the code and ").".
QString DescribeDiscWriterError(std::int32_t errorCode);

// The text of a writing failure by its kind (0 to 5) and error code. extendedError is the
// writer's extended error text, shown for the unknown device error 1051.
QString DescribeDiscWriterFailure(const QString& extendedError, std::int32_t failureKind,
                                  std::int32_t errorCode);

}  // namespace core
