/*
 * Turns down an entry with a beep or a message and, when a field is given, returns the focus
 * there, through the caller's FieldFocus if passed, otherwise through core::SendFocusBack.
 */
#include "deadlines/windows/refusals.h"

#include "accounts/windows/lookup_field.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/window_runtime.h"

namespace deadlines {

void RefuseSilently(QWidget* field, core::FieldFocus* focus) {
    core::runtime::Beep();
    if (!field) return;
    if (focus) focus->SendBack(field);
    else core::SendFocusBack(field);
}

void Refuse(const QString& text, QWidget* field, core::FieldFocus* focus) {
    core::Refuse(text);
    if (!field) return;
    if (focus) focus->SendBack(field);
    else core::SendFocusBack(field);
}

}  // namespace deadlines
