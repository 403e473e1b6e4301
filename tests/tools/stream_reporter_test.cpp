// The installer's reporter: each message of the data library is one line of its stream.
#include "tools/stream_reporter.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <cstdio>

namespace {

// Routes two messages through a reporter writing to a temporary file, then reads the file back:
// the carriage return has become a space, and the title is not written.
TEST(StreamReporter, EachMessageIsOneLineAnsweredAsByOk) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    tools::StreamReporter reporter(stream);
    core::Reporter* previous = core::SetReporter(&reporter);
    EXPECT_EQ(core::Report(QStringLiteral("ERRORE 14\rsu archivio dataz"), core::kStyleCritical,
                           QStringLiteral("Errore")),
              core::kAnswerOk);
    core::Refuse(QStringLiteral("Importo non valido."));
    // Put back while the reporter and its stream still exist, so no later message reaches either.
    core::SetReporter(previous);
    // C requires repositioning between writing and reading the same stream.
    std::rewind(stream);
    char read[200] = {};
    const std::size_t size = std::fread(read, 1, sizeof read - 1, stream);
    std::fclose(stream);
    EXPECT_EQ(QByteArray(read, qsizetype(size)),
              "ERRORE 14 su archivio dataz\nImporto non valido.\n");
}

}  // namespace
