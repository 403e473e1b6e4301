#include "core/reporter.h"

namespace core {

namespace {
Reporter* gReporter = nullptr;
}  // namespace

Reporter* SetReporter(Reporter* reporter) {
    Reporter* previous = gReporter;
    gReporter = reporter;
    return previous;
}

int Report(const QString& text, int style, const QString& title) {
    return gReporter ? gReporter->Show(text, style, title) : kAnswerNone;
}

void ReportBeep() {
    if (gReporter) gReporter->Beep();
}

void ReportHourglass(bool on) {
    if (gReporter) gReporter->Hourglass(on);
}

}  // namespace core
