/*
 * Turns the numeric results of a disc writer into English sentences for the user. The failure kind
 * selects the sentence; only a device failure, kind 3, looks further at the error code, either
 * through the table of texts or, for the unknown device error, by adding the writer's extended
 * text. The functions keep no state, and every input gives some text.
 */
#include "core/disc_writer_messages.h"

#include <array>

namespace core {

namespace {

// The code of the table's first entry. A text's position plus this number is its code, so
// inserting or removing an entry shifts the meaning of those after it.
constexpr std::int32_t kFirstErrorCode = 1000;
// This code has a table entry too, at position 51, but DescribeDiscWriterFailure answers it before
// the table is consulted.
constexpr std::int32_t kUnknownDeviceError = 1051;

// The texts of the codes 1000 to 1053, in order.
constexpr std::array<const char*, 54> kErrorTexts = {
    "No additional error data was reported",
    "Abnormal I/O Termination",
    "The drive is not ready",
    "Communication with drive unit failed",
    "The drive could not track properly",
    "Writing error of unknown origin",
    "Writing occurred, but recovery is needed",
    "Recovery attempt failed",
    "A buffer under-run has occurred",
    "The disc could not be read",
    "The drive's attempts at reading retries failed",
    "The read timed out",
    "While reading, the LEC was not recovered",
    "The CIRC could not be validated",
    "Reading of the UPC failed",
    "Reading of the ISRC failed",
    "Streaming while reading was interrupted",
    "Drive could not position media",
    "An incompatible parameter length was sent to the drive",
    "A transfer error occurred to the drive",
    "An invalid command was sent to the drive",
    "Error trying to write past the end of the media",
    "Invalid command field",
    "An incompatible parameter field was sent to the drive",
    "A command parameter is not supported",
    "A command parameter had an invalid value",
    "The SCSI/ATAPI bus was reset and caused a write failure",
    "A command parameter changed while in progress",
    "The disc is not compatible with the drive mode",
    "The drive does not recognize the format of the disc",
    "The disc format is not compatible with the drive",
    "The disc is of an unknown format",
    "The drive cannot write because of an incompatible format",
    "A disc is not present",
    "The drive had an unknown failure",
    "The drive has timed out while completing a command",
    "The disc could not be erased",
    "The Table of Contents is unrecoverable",
    "Error trying to write past the user area of the media",
    "Packet recording is not configured correctly",
    "The current track mode is incompatible with the disc format",
    "Packet recording has incorrect size",
    "A generic session closing error occurred",
    "Error closing Lead-in area",
    "Error closing Lead-out area",
    "While closing, the track was never completed",
    "Error attempting to write to a reserved track",
    "Power calibration area is full",
    "A flaw exists in the Power calibration area",
    "The disc's PMA could not be updated",
    "The disc's PMA is full",
    "Unknown error - use extended data for more information",
    "No Error Reported",
    "A seek command was interrupted by another command",
};

}  // namespace

QString DescribeDiscWriterError(std::int32_t errorCode) {
    QString text;
    // Subtracted in 64 bits, because a code near the lowest 32-bit value would overflow when 1000
    // is taken from it.
    const std::int64_t index = std::int64_t{errorCode} - kFirstErrorCode;
    // Code 1002 gives index 2 and "The drive is not ready (1002)."; 1053 gives 53, the last entry.
    // 1054 gives 54, outside the table, so the text stays empty and the result is " (1054).".
    if (index >= 0 && index < std::int64_t(kErrorTexts.size()))
        text = QString::fromLatin1(kErrorTexts[index]);
    return text + " (" + QString::number(errorCode) + ").";
}

// The error code and the extended text matter for kind 3 alone; the other kinds have fixed
// sentences and ignore both.
QString DescribeDiscWriterFailure(const QString& extendedError, std::int32_t failureKind,
                                  std::int32_t errorCode) {
    switch (failureKind) {
        case 0:
            return "The read buffer could not be initialized...check your memory/disc resources.";
        case 1:
            return "The write buffer could not be initialized...check your memory/disc resources.";
        case 2:
            return "A file error was encountered while writing the disc.";
        case 3:
            // The extended text is added on a second line for this code only; for any other device
            // error it is dropped and the table's text is used.
            if (errorCode == kUnknownDeviceError)
                return "An unknown device error has occurred (" +
                       QString::number(kUnknownDeviceError) + ").\r\nExtended Error Data - " +
                       extendedError;
            return DescribeDiscWriterError(errorCode);
        case 4:
            return "Tracks have been added the disc image...Please add tracks and try again.";
        case 5:
            return "Tracks have been added the disc image with an invalid format...Please try "
                   "again.";
        // Catches negative kinds and those above 5, so the caller never gets an empty text.
        default:
            return "Unknown writing error.";
    }
}

}  // namespace core
