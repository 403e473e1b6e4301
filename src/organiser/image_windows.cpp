#include "organiser/image_windows.h"

#include "core/document_image.h"
#include "main_window/window_registry.h"
#include "organiser/image_acquisition_window.h"
#include "organiser/image_viewer_window.h"

namespace organiser {

void RegisterImageWindows() {
    mainwindow::RegisterWindowOf<SCANN>("SCANN");
    mainwindow::RegisterWindowOf<SCANN1>("SCANN1");
    // The offer after a registration opens the acquisition as the menu does.
    core::SetDocumentImageWindowOpener([] { mainwindow::ShowModal(QStringLiteral("SCANN")); });
}

}  // namespace organiser
