// The end of an asset: its disposal (the asset stays, marked disposed with date and note) and
// its deletion. Each reads the asset again by its description inside one batch on "ba" and
// writes only when it is still there (and, for the disposal, not disposed meanwhile); the
// deletion logs "Cancellato dai beni ammortizzabili " and the description once committed.
// The windows ask their question before calling.
#pragma once

#include <QString>

namespace fixed_assets {

enum class EndResult {
    Done,
    AssetGone,         // no asset has the description (any more)
    AlreadyDisposed,   // disposed of already
    BeforePurchase,    // the disposal date lies before the purchase date
    ArchiveInUse,      // told already
    Failed,            // rolled back, told already
};

// The message of a result for the window to show ("" when there is none to show) and its
// title.
QString EndResultText(EndResult result);
QString EndResultTitle(EndResult result);

struct Disposal {
    QString description;
    QString date;  // "dd/mm/yyyy", valid
    QString note;
};

// The checks the disposal makes before its question: the asset is there, not disposed, and
// the date is not before its purchase date. Done when the question may be asked.
EndResult CheckDisposal(const Disposal& disposal);

EndResult DisposeFixedAsset(const Disposal& disposal);

// `description` as typed; the log entry names it so, control characters turned into blanks.
EndResult DeleteFixedAsset(const QString& description);

}  // namespace fixed_assets
