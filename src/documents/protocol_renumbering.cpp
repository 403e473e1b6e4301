/*
 * Opens a gap in the purchase protocols by shifting a run of register lines up by one. It first
 * makes sure the number is in use, then gathers the lines to move in protocol order, and only then
 * rewrites them from the top down. Each return before the commit leaves the batch uncommitted, so
 * callers see all lines moved or none.
 */
#include "documents/protocol_renumbering.h"

#include <vector>

#include "core/archive_status.h"
#include "core/dates.h"
#include "core/save_scope.h"
#include "core/store/open_archives.h"
#include "core/store/range_scan.h"
#include "documents/document_data.h"

namespace documents {

namespace {

constexpr int kRewritePosition = 9268;

struct MovedLine {
    QString id;
    core::PurchaseVatRowRecord line;
};

}  // namespace

RenumberOutcome RenumberProtocols(int protocol) {
    namespace store = core::store;
    using Line = core::PurchaseVatRowRecord;
    const store::OpenArchives open({store::Archive::PurchaseVat});
    if (!open.opened()) return RenumberOutcome::Failed;
    core::SaveScope save({QStringLiteral("iv")}, open.Archives());
    if (!save.started())
        return save.archiveInUse() ? RenumberOutcome::NotSaved : RenumberOutcome::Failed;
    const auto registered =
        store::Find<Line>(Line::kProtocolIndex, FiveDigits(QString::number(protocol)));
    if (store::ReportIfFailed(registered, core::kArchivePurchaseVat, kRewritePosition))
        return RenumberOutcome::Failed;
    if (!registered) return RenumberOutcome::NotRegistered;
    // Every line to move, read before the first rewrite.
    std::vector<MovedLine> moved;
    // The scan only collects: a rewrite changes the very index being walked, and a line moved from
    // 5 to 6 could be met again and moved to 7.
    bool topTaken = false;
    const int status = store::ForEachInOrder<Line>(Line::kProtocolIndex, [&](const Line& line, const QString& id) {
        if (line.protocol.isEmpty()) return;
        const int value = line.protocol.toInt();
        if (value == kTopProtocol) topTaken = true;
        if (value >= protocol) moved.push_back({id, line});
    });
    if (core::CheckStatus(status, core::kOpRead, core::kArchivePurchaseVat, kRewritePosition) != 0)
        return RenumberOutcome::Failed;
    // Tested before any rewrite, since 99999 plus one would need six digits.
    if (topTaken) return RenumberOutcome::TopProtocolTaken;
    // The highest protocol first, each into the number the ones above it have left.
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
        core::PurchaseVatRowRecord renumbered = it->line;
        // With 5, 6 and 7 registered and 5 to be freed, 7 becomes 8, then 6 becomes 7, then 5
        // becomes 6. Lines sharing a protocol move together.
        renumbered.protocol = FiveDigits(QString::number(renumbered.protocol.toInt() + 1));
        // The order key embeds the protocol, so it must be rebuilt with it or the line would still
        // sort under its old number.
        renumbered.registerKey = core::DateToKey(renumbered.registrationDate) + renumbered.protocol;
        core::CheckStatus(store::Rewrite(it->id, renumbered), core::kOpWrite, core::kArchivePurchaseVat,
                          kRewritePosition);
        if (save.failed()) return RenumberOutcome::Failed;
    }
    if (save.Commit(core::kArchivePurchaseVat, kRewritePosition) != isam::kOk)
        return RenumberOutcome::Failed;
    return RenumberOutcome::Renumbered;
}

}  // namespace documents
