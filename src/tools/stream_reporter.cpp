/*
 * Prints each message as it comes, flushing at once, and answers OK whatever the style.
 */
#include "tools/stream_reporter.h"

namespace tools {

int StreamReporter::Show(const QString& text, int, const QString&) {
    std::fprintf(
        stream_, "%s\n",
        QString(text).replace(QLatin1Char('\r'), QLatin1Char(' ')).toLocal8Bit().constData());
    std::fflush(stream_);
    return core::kAnswerOk;
}

}  // namespace tools
