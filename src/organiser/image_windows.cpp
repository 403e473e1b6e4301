#include "organiser/image_windows.h"

#include "core/document_image.h"
#include "main_window/window_registry.h"
#include "organiser/image_acquisition_window.h"
#include "organiser/image_viewer_window.h"

namespace organiser {

void RegisterImageWindows() {
    // From the menu the acquisition starts on the awaited document, if any; the offer after a
    // registration hands it the document offered.
    mainwindow::RegisterWindowTaking(QStringLiteral("SCANN"), [](const std::any& argument) {
        const auto* document = std::any_cast<core::DocumentImage>(&argument);
        return new SCANN(document ? std::optional(*document) : core::AwaitedDocumentImage());
    });
    mainwindow::RegisterWindowOf<SCANN1>("SCANN1");
    core::SetDocumentImageWindowOpener([](const core::DocumentImage& document) {
        mainwindow::ShowModal(QStringLiteral("SCANN"), document);
    });
}

}  // namespace organiser
