/*
 * Hands the main window a way to open each document window by name: one factory per member of the
 * table, then VARPROT by its class.
 */
#include "documents/documents_windows.h"

#include "documents/document_entry_window.h"
#include "documents/protocol_renumbering.h"
#include "main_window/window_registry.h"

namespace documents {

void RegisterWindows() {
    int count = 0;
    const DocumentMember* members = Members(&count);
    for (int i = 0; i < count; ++i) {
        // Copied so that each factory keeps its own kind once the loop has moved on.
        const DocumentKind kind = members[i].kind;
        mainwindow::RegisterWindow(QString::fromLatin1(members[i].windowName),
                                   [kind] { return new DocumentEntryWindow(kind); });
    }
    mainwindow::RegisterWindowOf<VARPROT>("VARPROT");
}

}  // namespace documents
