#include "core/store/drawn_keys.h"

#include <algorithm>
#include <optional>

#include "core/records/company_year_records.h"
#include "core/store/archive_access.h"
#include "isam/isam.h"

namespace core::store {

QString DrawnKey(KeyForm form, std::int32_t value) {
    switch (form) {
        case KeyForm::BlankDigits: return BlankDigitsKey(value);
        case KeyForm::FiveDigits: return ZeroPaddedKey(value, 5);
        case KeyForm::EightDigits: break;
    }
    return ZeroPaddedKey(value, 8);
}

namespace {

struct SaveDraw {
    int status = isam::kOk;  // the failed read's or write's, checked
    std::int32_t value = 0;
    bool exhausted = false;
};

// The draw of a save that ends at its first failure: the counter read (a counter that cannot
// be read is not written), the value checked against the draw's last value, and written back
// in a batch on "pr" as core::DrawCounter writes it.
SaveDraw DrawForSave(const DrawnKeySpec& spec, const QString& counter, std::int32_t step) {
    const auto read = FindId<CounterRecord>(counter);
    if (!read) return {CheckStatus(read.status, kOpRead, kArchiveCounters, spec.at.counterRead)};
    CounterRecord drawn = *read;
    // Past a last value of the save's own its ids are used up (the save tells it); past the
    // series' last, which the save's key form cannot hold, the numbering is full (refused here).
    const std::int32_t seriesLast = LastValueOf(counter);
    if (drawn.counterValue > std::min(spec.lastValue, seriesLast) - step) {
        if (spec.lastValue > seriesLast) return {RefuseSeriesFull(counter)};
        return {isam::kOk, drawn.counterValue, true};
    }
    drawn.counterValue += step;
    if (drawn.counterValue < spec.firstValue) return {isam::kOk, drawn.counterValue, true};
    isam::Batch draw(SessionHandle<CounterRecord>());
    int status = Store(counter, drawn);
    if (status == isam::kOk) status = draw.Commit();
    if (status != isam::kOk)
        return {CheckStatus(status, kOpWrite, kArchiveCounters, spec.at.counterWrite)};
    return {isam::kOk, drawn.counterValue};
}

}  // namespace

namespace detail {

Added DrawAndAdd(const DrawnKeySpec& spec, int archive,
                 const std::function<int(const QString&)>& add) {
    const KeepFirstStatusReport reports;
    const QString counter = QString::fromLatin1(spec.counter);
    std::int32_t lastTried = 0;
    std::int32_t step = 1;
    for (int draws = 1;; ++draws) {
        std::int32_t value = 0;
        if (spec.endAtFailure) {
            const SaveDraw draw = DrawForSave(spec, counter, step);
            if (draw.status != isam::kOk) return {draw.status, {}, true};
            if (draw.exhausted) return {isam::kDuplicate, {}, reports.failed(), true};
            value = draw.value;
        } else {
            const std::optional<std::int32_t> drawn =
                DrawCounter(counter, spec.at.counterRead, spec.at.counterWrite, step);
            if (!drawn) return {isam::kBadRecord, {}, true};  // the series is full: refused
            value = *drawn;
        }
        step = draws == 1 ? spec.firstRetryStep : 1;
        if (lastTried != 0 && value <= lastTried) {
            if (lastTried >= LastValueOf(counter)) return {RefuseSeriesFull(counter), {}, true};
            value = lastTried + 1;
        }
        lastTried = value;
        if (spec.flushCounters) FlushArchive(SessionHandle<CounterRecord>());
        const QString key = DrawnKey(spec.form, value);
        const int status = add(key);
        if (status == isam::kDuplicate) continue;
        if (status == isam::kOk) return {status, key, reports.failed()};
        CheckStatus(status, kOpWrite, archive, spec.at.add);
        return {status, {}, true};
    }
}

}  // namespace detail

}  // namespace core::store
