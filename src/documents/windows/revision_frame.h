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

// A revision whose registration could not be read (told at its load) has nothing to revise:
// called from its show event, it closes the window, and the frame with it, as soon as it is
// shown, so that no registration is saved again from what was not read.
void CloseRevisionOnceShown(QWidget& window);

}  // namespace documents
