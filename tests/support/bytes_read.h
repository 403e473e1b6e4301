// The bytes this process has read so far, by any read call (the kernel's count, "rchar" of
// /proc/self/io): a test bounds what a step read - a reader that stops at its limit reads no
// more than the limit, however slow the machine.
//
//   const std::uint64_t before = BytesRead();
//   ... the step ...
//   EXPECT_LT(BytesRead() - before, limit);
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

inline std::uint64_t BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string field;
    std::uint64_t value = 0;
    while (io >> field >> value) {
        if (field == "rchar:") return value;
    }
    ADD_FAILURE() << "no read count in /proc/self/io";
    return 0;
}
