#include "documents/documents_windows.h"

#include "documents/document_entry_window.h"
#include "main_window/window_registry.h"

namespace documents {

void RegisterWindows() {
    for (const DocumentKind kind : {DocumentKind::PurchaseInvoice, DocumentKind::SalesInvoice,
                                    DocumentKind::PurchaseCreditNote})
        mainwindow::RegisterWindow(QString::fromLatin1(Member(kind).windowName),
                                   [kind] { return new DocumentEntryWindow(kind); });
}

}  // namespace documents
