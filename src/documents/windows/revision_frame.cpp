#include "documents/windows/revision_frame.h"

#include <QDialog>

#include "core/windows/window_look.h"

namespace documents {

void CentreRevisionFrame(QWidget& window) {
    if (auto* frame = qobject_cast<QDialog*>(window.window())) core::CentreOnScreen(*frame);
}

}  // namespace documents
