#include "core/runtime.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <cstdlib>
#include <utility>

#include "core/file_dialog.h"
#include "platform/number_edit.h"

namespace core {

namespace runtime {
namespace {
ModalHandler gModalHandler;
std::function<void()> gBeepHandler;
std::function<QDateTime()> gClock;
QString gProgramDirOverride;
std::function<void(int)> gEndHandler;

// A number field refuses a key or a paste with the program's beep.
[[maybe_unused]] const bool gNumberFieldsBeep = (platform::NumberEdit::SetRefusalSound([] { Beep(); }), true);
}  // namespace

int ShowModal(QDialog& dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(&dialog)) MakeReadable(*files);
    if (gModalHandler) {
        dialog.setModal(true);
        gModalHandler(dialog);
        return dialog.result();
    }
    return dialog.exec();
}

ModalHandler SetModalHandler(ModalHandler handler) {
    return std::exchange(gModalHandler, std::move(handler));
}

void Beep() {
    if (gBeepHandler) {
        gBeepHandler();
        return;
    }
    QApplication::beep();
}

void SetBeepHandler(std::function<void()> handler) { gBeepHandler = std::move(handler); }

QDateTime Now() { return gClock ? gClock() : QDateTime::currentDateTime(); }

void SetClock(std::function<QDateTime()> clock) { gClock = std::move(clock); }

QString ProgramDir() {
    QString dir = gProgramDirOverride.isEmpty() ? QCoreApplication::applicationDirPath()
                                                : gProgramDirOverride;
    if (!dir.endsWith('/')) dir += '/';
    return dir;
}

void SetProgramDir(const QString& dir) { gProgramDirOverride = dir; }

void EndProgram(int code) {
    if (gEndHandler) {
        gEndHandler(code);
        return;
    }
    QCoreApplication::exit(code);
    std::exit(code);
}

void SetEndHandler(std::function<void(int)> handler) { gEndHandler = std::move(handler); }

}  // namespace runtime

}  // namespace core
