/*
 * Gives the main window a factory for each document member, under the member's window name, and
 * registers VARPROT. Document windows are built only when their factory runs.
 */
#include "documents/windows/registered_windows.h"

#include "documents/windows/document_entry_window.h"
#include "documents/windows/protocol_renumbering_window.h"
#include "main_window/window_registry.h"

namespace documents {

void RegisterWindows() {
    int count = 0;
    const DocumentMember* members = Members(&count);
    for (int i = 0; i < count; ++i) {
        // A copy, so the factories capture the kind by value and hold no reference into the loop.
        const DocumentKind kind = members[i].kind;
        const QString name = QString::fromLatin1(members[i].windowName);
        if (!members[i].revision) {
            main_window::RegisterWindow(name, [kind] { return new DocumentEntryWindow(kind); });
            continue;
        }
        // A revision window opens with the registration the browser hands it, and with nothing
        // else.
        main_window::RegisterWindowTaking(name, [kind](const std::any& argument) -> QWidget* {
            // The pointer form of any_cast gives null instead of throwing when the argument is
            // empty or of another type.
            const auto* revised = std::any_cast<RegistrationToRevise>(&argument);
            if (!revised)
                throw main_window::WindowLoadError(main_window::kTypeMismatch,
                                                   "revision window without its registration");
            return new DocumentEntryWindow(kind, *revised);
        });
    }
    main_window::RegisterWindowOf<VARPROT>("VARPROT");
}

}  // namespace documents
