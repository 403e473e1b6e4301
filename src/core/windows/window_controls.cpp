/*
 * Builds the common controls, each named and placed through Place, and then sets what differs from
 * Qt's defaults. The parent widget owns every control, so the returned pointers are valid only
 * while it lives. MakeOkCancel and MakeCancelButton build on MakeButton, so a change there reaches
 * them too.
 */
#include "core/windows/window_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/windows/field_focus.h"
#include "core/windows/window_input.h"
#include "platform/text_field.h"

namespace core {

QFont FieldFont() {
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::Monospace);
    return font;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                  int width, int height) {
    auto* label = Place(new QLabel(parent), name, left, top, width, height);
    // Labels show archive data (names, descriptions) that must never be read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLineEdit* MakeTextField(QWidget* parent, const QString& name, int maxLength, int left, int top,
                         int width, int height) {
    auto* field = Place(new platform::TextField(parent), name, left, top, width, height);
    field->setFont(FieldFont());
    // Qt also cuts text set by the program at this length, so a longer stored value would be
    // shown, and read back, shortened.
    field->setMaxLength(maxLength);
    return field;
}

QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& text, int left,
                         int top, int width, int height) {
    return Place(new QRadioButton(text, parent), name, left, top, width, height);
}

QCheckBox* MakeCheck(QWidget* parent, const QString& name, const QString& text, int left, int top,
                     int width, int height) {
    return Place(new QCheckBox(text, parent), name, left, top, width, height);
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text, int left,
                        int top, int width, int height) {
    return Place(new QPushButton(text, parent), name, left, top, width, height);
}

OkCancel MakeOkCancel(QWidget* parent, int okLeft, int cancelLeft, int top,
                      const QString& cancelName, int width, int height) {
    // The name is fixed, so a second pair in the same window would make a lookup of "command1"
    // ambiguous.
    QPushButton* ok =
        MakeButton(parent, QStringLiteral("command1"), QStringLiteral("OK"), okLeft, top, width, height);
    return {ok, MakeCancelButton(parent, cancelName, cancelLeft, top, width, height)};
}

namespace {
class FocusStop : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // Qt gives the focus only to visible widgets, so the control is left shown and draws nothing
    // instead of being hidden.
    void paintEvent(QPaintEvent*) override {}
};
}  // namespace

QPushButton* MakeFocusStop(QWidget* parent, const QString& name, int left, int top, int width,
                           int height) {
    QPushButton* stop = Place(new FocusStop(parent), name, left, top, width, height);
    // Reached by Tab alone: a click on the spot where it lies unseen does not move the focus.
    stop->setFocusPolicy(Qt::TabFocus);
    // In a QDialog a button is auto-default from the start, and Enter would then press this unseen
    // one while it has the focus.
    stop->setAutoDefault(false);
    // The mark lets other code tell this control from an ordinary button.
    stop->setProperty(kFocusStop, true);
    return stop;
}

QPushButton* MakeCancelButton(QWidget* parent, const QString& name, int left, int top, int width,
                              int height) {
    QPushButton* cancel =
        MakeButton(parent, name, QStringLiteral("&Annulla"), left, top, width, height);
    // Qt turns this on by itself only inside a QDialog; set here, Enter on the focused button also
    // works in windows that are plain widgets, such as NUMERAZ.
    cancel->setAutoDefault(true);
    cancel->setFocusPolicy(Qt::TabFocus);
    MarkCancelButton(cancel);
    return cancel;
}

}  // namespace core
