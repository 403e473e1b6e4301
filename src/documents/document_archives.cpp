/*
 * Opens three archives in a fixed order for the life of one object and closes just those it
 * opened. The constructor stops at the first nonzero core::gIsamStatus, leaving openedCount_ to
 * tell the destructor how far it came.
 */
#include "documents/document_archives.h"

#include "core/archive_files.h"
#include "core/archive_status.h"
#include "core/archives.h"

namespace documents {

std::int32_t RegisterHandle(Register registerKind) {
    return registerKind == Register::Purchases ? core::gPurchaseVatFile : core::gSalesVatFile;
}

int RegisterArchive(Register registerKind) {
    return registerKind == Register::Purchases ? core::kArchivePurchaseVat
                                               : core::kArchiveSalesVat;
}

DocumentArchives::DocumentArchives(Register registerKind, deadlines::DeadlineSide side)
    : register_(registerKind), side_(side) {
    if (register_ == Register::Purchases)
        core::OpenPurchaseVatFile();
    else
        core::OpenSalesVatFile();
    if (core::gIsamStatus != 0) return;
    ++openedCount_;
    core::OpenDocumentLinesFile();
    if (core::gIsamStatus != 0) return;
    ++openedCount_;
    deadlines::Info(side_).open();
    if (core::gIsamStatus != 0) return;
    ++openedCount_;
    opened_ = true;
}

DocumentArchives::~DocumentArchives() {
    // Closes in reverse order of opening. A count of 2 means the deadline open failed, so only the
    // document lines and the register are closed.
    if (openedCount_ >= 3) deadlines::Info(side_).close();
    if (openedCount_ >= 2) core::CloseDocumentLinesFile();
    if (openedCount_ >= 1) {
        if (register_ == Register::Purchases)
            core::ClosePurchaseVatFile();
        else
            core::CloseSalesVatFile();
    }
}

std::vector<std::int32_t> DocumentArchives::BatchHandles() const {
    // The counter file is listed although this class does not open it.
    return {core::gCounterFile, RegisterHandle(register_), core::gDocumentLinesFile,
            *deadlines::Info(side_).handle};
}

}  // namespace documents
