#include "core/store/drawn_keys.h"

#include "core/archive_access.h"
#include "core/archives.h"

namespace core::store {

QString DrawnKey(KeyForm form, std::int32_t value) {
    switch (form) {
        case KeyForm::BlankDigits: return BlankDigitsKey(value);
        case KeyForm::FiveDigits: return ZeroPaddedKey(value, 5);
        case KeyForm::EightDigits: break;
    }
    return ZeroPaddedKey(value, 8);
}

namespace detail {

Added DrawAndAdd(const DrawnKeySpec& spec, int archive,
                 const std::function<int(const QString&)>& add) {
    const DeferStatusReports reports;
    const QString counter = QString::fromLatin1(spec.counter);
    std::int32_t lastTried = 0;
    for (;;) {
        std::int32_t value = DrawCounter(counter, spec.at.counterRead, spec.at.counterWrite);
        if (lastTried != 0 && value <= lastTried) value = lastTried + 1;
        lastTried = value;
        if (spec.flushCounters) FlushArchive(gCounterFile);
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
