// Where a revision window stands: the registry shows it modally in a dialog frame of its own,
// which goes to the middle of the screen both ways when the window is shown. Used by the
// document revisions and by the receipts and amounts revisions.
//
//   void mcco2::showEvent(QShowEvent* event) { QWidget::showEvent(event); CentreRevisionFrame(*this); }
#pragma once

class QWidget;

namespace documents {

// Centres the dialog frame that holds `window`; nothing for a window shown without one.
void CentreRevisionFrame(QWidget& window);

}  // namespace documents
