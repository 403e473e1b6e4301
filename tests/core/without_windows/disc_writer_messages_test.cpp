/*
 * Pins the exact texts shown for disc writing failures. A failure is described from its kind, its
 * code and the drive's extended data, while a drive error is described from its code alone. The
 * two functions are checked apart because they word the same code differently, as 1051 shows.
 */
#include "core/disc_writer_messages.h"

#include <gtest/gtest.h>

namespace {

struct FailureCase {
    std::int32_t kind;
    std::int32_t code;
    const char* text;
};

TEST(DiscWriterMessagesTest, FailureTextsByKindAndCode) {
    // Only kind 3 puts the code in its text: 1020 under kind 6 leaves no trace. Within kind 3,
    // codes 1000 and 1053 have a text while their neighbours 999 and 1054 give just the number,
    // after a leading blank. The extended data passed to every call appears for 1051 alone.
    const FailureCase cases[] = {
        {0, 0, "The read buffer could not be initialized...check your memory/disc resources."},
        {1, 0, "The write buffer could not be initialized...check your memory/disc resources."},
        {2, 0, "A file error was encountered while writing the disc."},
        {3, 1020, "An invalid command was sent to the drive (1020)."},
        {3, 1000, "No additional error data was reported (1000)."},
        {3, 1053, "A seek command was interrupted by another command (1053)."},
        {3, 999, " (999)."},
        {3, 1054, " (1054)."},
        {3, 2000, " (2000)."},
        {3, -5, " (-5)."},
        {3, 1051, "An unknown device error has occurred (1051).\r\nExtended Error Data - sense 3/0C"},
        {4, 0, "Tracks have been added the disc image...Please add tracks and try again."},
        {5, 0, "Tracks have been added the disc image with an invalid format...Please try again."},
        {6, 1020, "Unknown writing error."},
        {-1, 0, "Unknown writing error."},
    };
    for (const FailureCase& c : cases)
        EXPECT_EQ(core::DescribeDiscWriterFailure("sense 3/0C", c.kind, c.code), QString(c.text))
            << "kind " << c.kind << " code " << c.code;
}

// Neighbouring codes 1051 and 1052 are both checked, so a list of texts shifted by one place would
// show.
TEST(DiscWriterMessagesTest, ErrorTextsKeepTheirOrder) {
    EXPECT_EQ(core::DescribeDiscWriterError(1008), "A buffer under-run has occurred (1008).");
    EXPECT_EQ(core::DescribeDiscWriterError(1033), "A disc is not present (1033).");
    EXPECT_EQ(core::DescribeDiscWriterError(1051),
              "Unknown error - use extended data for more information (1051).");
    EXPECT_EQ(core::DescribeDiscWriterError(1052), "No Error Reported (1052).");
}

}  // namespace
