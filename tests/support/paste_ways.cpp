/*
 * Brings a text into a line edit as user input would, each way through a different entry of Qt.
 * The text goes on the clipboard first; then either synthetic events or a direct call make the
 * field take it. Events are sent, not posted, so the field has handled them when the call returns.
 */
#include "support/paste_ways.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

namespace testsupport {

namespace {

void PressKeys(QLineEdit* field, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(field, &release);
}

}  // namespace

// The clipboard is replaced for a drop too, though the drop reads only its own mime data.
void PasteBy(QLineEdit* field, const QString& text, PasteWay way, const EditMenuPaste& editMenu) {
    QApplication::clipboard()->setText(text);
    switch (way) {
        case PasteWay::CtrlV:
            PressKeys(field, Qt::Key_V, Qt::ControlModifier);
            break;
        case PasteWay::ShiftInsert:
            PressKeys(field, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case PasteWay::EditMenu:
            editMenu(field);
            break;
        case PasteWay::OwnMenu:
            field->paste();
            break;
        case PasteWay::Drop: {
            // A drop goes to the field that took the drag as it entered.
            QMimeData data;
            data.setText(text);
            // The caret's rectangle is in the field's own coordinates, as the drop events expect,
            // so its centre makes the text land at the caret.
            const QPoint at = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(field, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(field, &drop);
            break;
        }
    }
}

const char* PasteWayName(PasteWay way) {
    switch (way) {
        case PasteWay::CtrlV:
            return "CtrlV";
        case PasteWay::ShiftInsert:
            return "ShiftInsert";
        case PasteWay::EditMenu:
            return "EditMenu";
        case PasteWay::OwnMenu:
            return "OwnMenu";
        case PasteWay::Drop:
            return "Drop";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

}  // namespace testsupport
