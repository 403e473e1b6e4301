/*
 * Ties window names to the code that creates the windows, so that the main window can open them by
 * name. It also gives the core a callback for opening the acquisition window on a document, which
 * leads back through the same registry.
 */
#include "organiser/windows/registered_windows.h"

#include "core/windows/document_image.h"
#include "main_window/window_registry.h"
#include "organiser/windows/agenda_window.h"
#include "organiser/windows/image_acquisition_window.h"
#include "organiser/windows/image_viewer_window.h"
#include "organiser/windows/notebook_window.h"
#include "organiser/windows/notecards_window.h"
#include "organiser/windows/notes_parameters_window.h"

namespace organiser {

void RegisterWindows() {
    RegisterNotesWindows();
    RegisterImageWindows();
}

void RegisterNotesWindows() {
    main_window::RegisterWindowOf<AGENDA>("AGENDA");
    main_window::RegisterWindowOf<NOTES>("NOTES");
    main_window::RegisterWindowOf<NOTES2>("NOTES2");
    main_window::RegisterWindowOf<PARNOTE1>("PARNOTE1");
    main_window::RegisterWindowOf<PARNOTE2>("PARNOTE2");
}

void RegisterImageWindows() {
    // From the menu the acquisition starts on the awaited document, if any; the offer after a
    // registration hands it the document offered.
    main_window::RegisterWindowTaking(QStringLiteral("SCANN"), [](const std::any& argument) {
        // The pointer form of any_cast gives null for an empty argument or one of another type
        // instead of throwing, and the awaited document is then used.
        const auto* document = std::any_cast<core::DocumentImage>(&argument);
        return new SCANN(document ? std::optional(*document) : core::AwaitedDocumentImage());
    });
    main_window::RegisterWindowOf<SCANN1>("SCANN1");
    // The document given here travels as the window's argument and reaches the SCANN factory
    // above, where the any_cast finds it.
    core::SetDocumentImageWindowOpener([](const core::DocumentImage& document) {
        main_window::ShowModal(QStringLiteral("SCANN"), document);
    });
}

}  // namespace organiser
