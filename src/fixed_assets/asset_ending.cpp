/*
 * Checks, disposes of and deletes a fixed asset found by its description. The check before the
 * question only reads; the disposal and the deletion read the asset again inside their own save,
 * since it may have changed while the question was open. Both follow the same order: open the
 * archive, start the save, read, write, look for a failure, commit. A return before the commit
 * leaves the asset as it was.
 */
#include "fixed_assets/asset_ending.h"

#include "core/archive_status.h"
#include "core/dates.h"
#include "core/records/fixed_asset_record.h"
#include "core/save_scope.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "fixed_assets/asset_access.h"
#include "isam/isam.h"
#include "platform/control_characters.h"

namespace fixed_assets {

namespace {

// Positions passed on with a status. The read position is shared by the check, the disposal and
// the deletion, so it does not tell which of them was reading.
constexpr int kDisposalWritePosition = 1154;
constexpr int kDeletionPosition = 9221;
constexpr int kEndReadPosition = 1173;

// The asset read by its description (in the batch when one is open): Done when found and,
// with `notDisposed`, not disposed of.
EndResult ReadForEnd(const QString& description, core::FixedAssetRecord& asset, QString& id,
                     bool notDisposed) {
    const int status = FindAssetByDescription(description, asset, &id);
    // Not found is an answer for the window to show; any other status but kOk is an archive
    // failure, reported here, for which EndResultText has no message.
    if (status == isam::kNotFound) return EndResult::AssetGone;
    if (status != isam::kOk) {
        core::CheckStatus(status, core::kOpRead, core::kArchiveAssets, kEndReadPosition);
        return EndResult::Failed;
    }
    if (notDisposed && asset.disposed == 1) return EndResult::AlreadyDisposed;
    return EndResult::Done;
}

// Compares date keys because the typed form does not sort by time: as text "02/01/2025" comes
// before "31/12/2024". The comparison is strict, so an asset bought on 10/03/2024 may be disposed
// of that same day but not on 09/03/2024.
bool BeforePurchase(const Disposal& disposal, const core::FixedAssetRecord& asset) {
    return core::DateToKey(disposal.date) < core::DateToKey(asset.purchaseDate);
}


}  // namespace

QString EndResultText(EndResult result) {
    switch (result) {
        case EndResult::AssetGone:
            return QStringLiteral("Il bene ammortizzabile non è più presente");
        case EndResult::AlreadyDisposed:
            return QStringLiteral("   Il bene ammortizzabile risulta già dismesso");
        case EndResult::BeforePurchase:
            return QStringLiteral("La data inserita è precedente alla data di acquisto.");
        case EndResult::Done:
        case EndResult::ArchiveInUse:
        case EndResult::Failed:
            break;
    }
    return {};
}

QString EndResultTitle(EndResult result) {
    return result == EndResult::AssetGone ? QStringLiteral("Errore") : QString();
}

EndResult CheckDisposal(const Disposal& disposal) {
    const core::store::OpenArchives open({core::store::Archive::Assets});
    if (!open.opened()) return EndResult::Failed;
    core::FixedAssetRecord asset;
    QString id;
    if (const EndResult read = ReadForEnd(disposal.description, asset, id, true);
        read != EndResult::Done)
        return read;
    return BeforePurchase(disposal, asset) ? EndResult::BeforePurchase : EndResult::Done;
}

EndResult DisposeFixedAsset(const Disposal& disposal) {
    const core::store::OpenArchives open({core::store::Archive::Assets});
    if (!open.opened()) return EndResult::Failed;
    core::SaveScope save({}, open.Archives());
    if (!save.started()) return EndResult::ArchiveInUse;
    core::FixedAssetRecord asset;
    QString id;
    if (const EndResult read = ReadForEnd(disposal.description, asset, id, true);
        read != EndResult::Done)
        return read;
    // CheckDisposal's tests are repeated on the record just read, because that is the one about to
    // be rewritten.
    if (BeforePurchase(disposal, asset)) return EndResult::BeforePurchase;
    asset.disposed = 1;
    asset.disposalDate = disposal.date;
    asset.disposalNote = disposal.note;
    core::CheckStatus(core::store::Rewrite(id, asset), core::kOpWrite, core::kArchiveAssets,
                      kDisposalWritePosition);
    // The status went to CheckStatus and is not kept here, so the save is asked whether anything
    // failed before it commits.
    if (save.failed()) return EndResult::Failed;
    if (save.Commit(core::kArchiveAssets, kDisposalWritePosition) != isam::kOk)
        return EndResult::Failed;
    return EndResult::Done;
}

// Takes disposed assets too: the read is made without the test on disposal. The inner block closes
// the save and the archive before the log is written.
EndResult DeleteFixedAsset(const QString& description) {
    EndResult result = EndResult::Failed;
    {
        const core::store::OpenArchives open({core::store::Archive::Assets});
        if (!open.opened()) return EndResult::Failed;
        core::SaveScope save({}, open.Archives());
        if (!save.started()) return EndResult::ArchiveInUse;
        core::FixedAssetRecord asset;
        QString id;
        if (const EndResult read = ReadForEnd(description, asset, id, false);
            read != EndResult::Done)
            return read;
        core::CheckStatus(core::store::Remove<core::FixedAssetRecord>(id), core::kOpDelete,
                          core::kArchiveAssets, kDeletionPosition);
        if (save.failed()) return EndResult::Failed;
        if (save.Commit(core::kArchiveAssets, kDeletionPosition) != isam::kOk)
            return EndResult::Failed;
        result = EndResult::Done;
    }
    // Reached only after a successful commit, since each failure above returns. The message has to
    // be set first: the log writer takes no argument.
    core::gLogMessage = QStringLiteral("Cancellato dai beni ammortizzabili ") + platform::BlankControlCharacters(description);
    core::WriteArchiveErrorLog();
    return result;
}

}  // namespace fixed_assets
