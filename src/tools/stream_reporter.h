// The reporter of a program without windows (the installer): the data library's messages
// (core/reporter.h) are written to a stream, one line each, and answered as the message
// window's OK would answer them; the beep and the hourglass are silent.
//
//   tools::StreamReporter reporter(stderr);
//   const core::Reporter* previous = core::SetReporter(&reporter);
#pragma once

#include <cstdio>

#include "core/reporter.h"

namespace tools {

class StreamReporter : public core::Reporter {
public:
    explicit StreamReporter(std::FILE* stream) : stream_(stream) {}

    // Writes the text (a carriage return as a blank) and a new line; answers kAnswerOk.
    int Show(const QString& text, int style, const QString& title) override;
    void Beep() override {}
    void Hourglass(bool) override {}

private:
    std::FILE* stream_;
};

}  // namespace tools
