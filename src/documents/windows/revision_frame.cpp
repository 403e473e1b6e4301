/*
 * Centres a revision window's dialog frame, and closes a window by a queued call, after the
 * running show event returns.
 */
#include "documents/windows/revision_frame.h"

#include <QDialog>

#include "core/windows/window_look.h"

namespace documents {

void CentreRevisionFrame(QWidget& window) {
    if (auto* frame = qobject_cast<QDialog*>(window.window())) core::CentreOnScreen(*frame);
}

void CloseRevisionOnceShown(QWidget& window) {
    QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
}

}  // namespace documents
