// Adding a record under a key drawn from a counter of "pr": the one way every new register
// line, document line, deadline and chart entry gets its id.
//
//   const store::Added added = store::AddUnderDrawnKey(
//       {"iv", store::KeyForm::BlankDigits, {244, 245, 245}}, line);
//   if (added.status != isam::kOk) return ...;   // already reported
//
// The counter is drawn (core::DrawCounter: its read and write checked at the positions
// given) and the record added under the key; while the key is taken (kDuplicate) the counter
// is drawn again, and a key is never tried twice, even when the counter cannot be read or
// written (so that the add ends at a free key instead of trying the same one for ever). A
// failure of the add is checked (operation 4, the archive, the add's position) and ends the
// drawing; `failureReported` tells whether a draw or the add failed. Inside the caller's batch over
// "pr" and the archive, under the counter's lock (core::SaveScope).
//
// No draw passes the last value of its counter's series (core::LastValueOf), which every key
// of its form holds whole: there the drawing ends, nothing is added, and the series is refused as
// full in the save's words (core::RefuseSeriesFull, told once the save's scope ends).
//
// A save that draws its own ids (a movement, a bank account, an asset...) sets `endAtFailure`:
// the first draw that fails ends the drawing with its status (nothing is written from a counter
// that cannot be read), and so does a value outside [firstValue, lastValue], which is not
// written either (`exhausted`: the save's ids are used up, a last value of its own that comes
// no later than the series' last, for the save to tell). Its step after the first taken key
// may differ (`firstRetryStep`):
//
//   const store::Added added = store::AddUnderDrawnKey(
//       {.counter = "ba", .form = store::KeyForm::FiveDigits, .at = {1150, 1151, 1152},
//        .endAtFailure = true, .firstValue = 1, .lastValue = 99999, .firstRetryStep = 200},
//       asset);
//   if (added.exhausted) return IdsExhausted;
//   if (!added.added()) return Failed;   // already reported
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <limits>

#include "core/archive_status.h"
#include "core/counters.h"
#include "core/store/finds.h"

namespace core::store {

enum class KeyForm {
    BlankDigits,  // " 17": VAT register lines, document lines
    FiveDigits,   // "00017": chart entries, bank accounts, assets
    EightDigits,  // "00000017": deadlines, movements, withholding entries
};
QString DrawnKey(KeyForm form, std::int32_t value);

struct DrawnKeySpec {
    const char* counter;
    KeyForm form;
    StorePositions at;          // the counter's read and write, the add
    bool flushCounters = false; // flush "pr" after each draw (the registers' and deadlines' habit)
    // A save's own draw (above): the first failed draw ends it, and so does a value outside
    // [firstValue, lastValue] (checked with endAtFailure only).
    bool endAtFailure = false;
    std::int32_t firstValue = std::numeric_limits<std::int32_t>::min();
    std::int32_t lastValue = std::numeric_limits<std::int32_t>::max();
    // The step of the draw after the first taken key; every other draw steps by 1.
    std::int32_t firstRetryStep = 1;
};

struct Added {
    int status = isam::kOk;  // the add's
    QString id;              // the key the record was added under ("" when it was not)
    bool failureReported = false;  // a draw or the add failed, and was checked
    bool exhausted = false;  // the counter passed its values: nothing added (status kDuplicate)
    bool added() const { return status == isam::kOk; }
};

namespace detail {
// The draws and adds: `add` writes the record under a key and answers its status.
Added DrawAndAdd(const DrawnKeySpec& spec, int archive, const std::function<int(const QString&)>& add);
}  // namespace detail

// Adds `record` under a drawn key. `beforeAdd(record, key)` runs before each add, for a
// record that holds its own key (a chart entry's codes).
template <class R, class BeforeAdd>
Added AddUnderDrawnKey(const DrawnKeySpec& spec, R& record, BeforeAdd beforeAdd,
                       std::int32_t handle = SessionHandle<R>()) {
    return detail::DrawAndAdd(spec, Number(ArchiveOf<R>::kArchive), [&](const QString& key) {
        beforeAdd(record, key);
        return Add(key, record, handle);
    });
}
template <class R>
Added AddUnderDrawnKey(const DrawnKeySpec& spec, const R& record,
                       std::int32_t handle = SessionHandle<R>()) {
    return detail::DrawAndAdd(spec, Number(ArchiveOf<R>::kArchive),
                              [&](const QString& key) { return Add(key, record, handle); });
}

}  // namespace core::store
