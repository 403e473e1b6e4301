#include "core/windows/window_runtime.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPointer>
#include <utility>

#include "core/windows/file_dialog.h"
#include "platform/refusal_sound.h"

namespace core {

namespace runtime {
namespace {
ModalHandler gModalHandler;

// A field refuses a key or a paste with the program's beep.
[[maybe_unused]] const bool gFieldsBeep = (platform::SetRefusalSound([] { Beep(); }), true);
}  // namespace

int ShowModal(QDialog& dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(&dialog)) MakeReadable(*files);
    const QPointer<QWidget> caller = QApplication::activeWindow();
    int result = 0;
    if (gModalHandler) {
        dialog.setModal(true);
        gModalHandler(dialog);
        result = dialog.result();
    } else {
        result = dialog.exec();
    }
    // The window that had the keyboard takes it again. Nothing else hands the activation back
    // when a modal window closes itself (a restore, a rebuild once done): the main window
    // would have no focus, and its keys (F10, the menu's access keys) would need a click first.
    if (caller && caller != &dialog && caller->isVisible() &&
        QApplication::activeWindow() != caller) {
        caller->activateWindow();
    }
    return result;
}

ModalHandler SetModalHandler(ModalHandler handler) {
    return std::exchange(gModalHandler, std::move(handler));
}

}  // namespace runtime

}  // namespace core
