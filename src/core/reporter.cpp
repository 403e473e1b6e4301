#include "core/reporter.h"

#include <utility>

#include "core/runtime.h"

namespace core {

namespace {
Reporter* gReporter = nullptr;
std::function<void()> gBeepHandler;
}  // namespace

Reporter* SetReporter(Reporter* reporter) {
    Reporter* previous = gReporter;
    gReporter = reporter;
    return previous;
}

int Report(const QString& text, int style, const QString& title) {
    return gReporter ? gReporter->Show(text, style, title) : kAnswerNone;
}

// The beep is the reporter's sound, so it is made here beside the reporter (declared with the
// program's other seams in core/runtime.h).
void runtime::Beep() {
    if (gBeepHandler) {
        gBeepHandler();
        return;
    }
    if (gReporter) gReporter->Beep();
}

void runtime::SetBeepHandler(std::function<void()> handler) { gBeepHandler = std::move(handler); }

void Refuse(const QString& text, const QString& title) {
    runtime::Beep();
    Report(text, kStyleExclamation, title);
}

void ReportHourglass(bool on) {
    if (gReporter) gReporter->Hourglass(on);
}

}  // namespace core
