#include "core/windows/edit_popup.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "core/windows/main_frame.h"

namespace core {

namespace {

void SetStatusHint(const QString& text) {
    if (QLabel* label1 = mainframe::Control<QLabel>("Label1")) label1->setText(text);
}

constexpr char kNotesPageProperty[] = "vemlaNotesPage";

void ShowPopupMenu(const QString& name, int notesPage) {
    QMenu* menu = mainframe::Control<QMenu>(name);
    if (!menu) return;
    menu->setProperty(kNotesPageProperty, notesPage);
    // The clicked field keeps the focus, so the menu's commands act on it.
    if (QWidget* field = QApplication::focusWidget()) field->setFocus(Qt::PopupFocusReason);
    menu->popup(QCursor::pos());
}

// Eats the field's own context menu and shows ours when the right button is released.
class PopupFilter : public QObject {
public:
    PopupFilter(QObject* parent, void (*show)()) : QObject(parent), show_(show) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ContextMenu) return true;
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            show_();
            return true;
        }
        return false;
    }

private:
    void (*show_)();
};

void Install(QWidget* field, void (*show)()) {
    if (!field || field->property("vemlaEditPopup").toBool()) return;
    field->setProperty("vemlaEditPopup", true);
    auto* filter = new PopupFilter(field, show);
    field->installEventFilter(filter);
    // A scroll area receives the mouse through its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(field))
        area->viewport()->installEventFilter(filter);
    // An editable combo box or a spin box edits in its own line edit.
    for (QLineEdit* inner : field->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        inner->installEventFilter(filter);
}

}  // namespace

void ClearStatusHint() { SetStatusHint(QString()); }

void ShowSearchHint() { SetStatusHint(QStringLiteral("F5 ricerca facilitata")); }

void ShowEditPopup() { ShowPopupMenu(QStringLiteral("PopMenu1"), 0); }

void ShowNotesEditPopup(int page) { ShowPopupMenu(QStringLiteral("PopMenu7"), page); }

int PopupNotesPage(const QObject& menu) { return menu.property(kNotesPageProperty).toInt(); }

void InstallEditPopup(QWidget* field) { Install(field, &ShowEditPopup); }

void InstallNotesEditPopup(QWidget* field) {
    Install(field, [] { ShowNotesEditPopup(); });
}

void InstallEditPopups(QWidget* window) {
    if (!window) return;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        auto* combo = qobject_cast<QComboBox*>(child);
        const bool textField = qobject_cast<QLineEdit*>(child) || qobject_cast<QTextEdit*>(child) ||
                               qobject_cast<QPlainTextEdit*>(child) ||
                               qobject_cast<QAbstractSpinBox*>(child) || (combo && combo->isEditable());
        // The line edits inside spin boxes and combo boxes come with their owner.
        const bool inner = qobject_cast<QLineEdit*>(child) &&
                           (qobject_cast<QAbstractSpinBox*>(child->parent()) ||
                            qobject_cast<QComboBox*>(child->parent()));
        if (textField && !inner) InstallEditPopup(child);
    }
}

}  // namespace core
