/*
 * Draws numbers from stored counters, forms keys from them and locks the counters. DrawCounter
 * takes its limit and its refusal text from one table, and reads, adds and writes within one
 * batch. It takes no record lock itself; a caller that needs a counter held across several steps
 * takes a CounterLock first. The two warnings read a counter's text and tell the user, without
 * stopping the caller.
 */
#include "core/counters.h"

#include <limits>

#include "core/archive_status.h"
#include "core/dates.h"
#include "core/record_lock_wait.h"
#include "core/records/company_year_records.h"
#include "core/reporter.h"
#include "core/runtime.h"
#include "core/store/finds.h"
#include "core/store/last_status.h"
#include "core/store/record_locks.h"
#include "isam/isam.h"

namespace core {

// Status-check position of the reads of the printed-to counters.
constexpr int kPrintedToReadPosition = 56;

namespace {

// One row holds a counter's limit and its refusal text together; a counter without a row gets the
// general answers of LastValueOf and SeriesFullText.
struct Series {
    const char* counter;
    std::int32_t last;
    const char* fullText;
};

constexpr std::int32_t kFiveDigits = 99'999;
constexpr std::int32_t kLineIds = 9'999'999;  // a blank and seven digits in an id of eight
constexpr std::int32_t kEightDigits = 99'999'999;

const Series kSeries[] = {
    {"prot1", kFiveDigits, "IL NUMERO DI PROTOCOLLO NON PUO' SUPERARE LE 5 CIFRE"},
    {"iv", kLineIds, "Numerazione delle registrazioni esaurita: registrazione non effettuata."},
    {"dati", kLineIds,
     "Numerazione delle righe dei documenti esaurita: registrazione non effettuata."},
    {"conto", kFiveDigits, "Codici del piano dei conti esauriti"},
    {"ba", kFiveDigits, "Codici dei beni ammortizzabili esauriti"},
    {"scaclird", kEightDigits,
     "Numerazione delle scadenze dei clienti esaurita: registrazione non effettuata."},
    {"scafornrd", kEightDigits,
     "Numerazione delle scadenze dei fornitori esaurita: registrazione non effettuata."},
    {"mcc", kEightDigits,
     "Numerazione dei movimenti di cassa e conti correnti esaurita: registrazione non "
     "effettuata."},
    {"mra", kEightDigits,
     "Numerazione delle ritenute d'acconto esaurita: registrazione non effettuata."},
};

const Series* SeriesOf(const QString& counterKey) {
    for (const Series& series : kSeries) {
        if (counterKey == QLatin1String(series.counter)) return &series;
    }
    return nullptr;
}

}  // namespace

std::int32_t LastValueOf(const QString& counterKey) {
    const Series* series = SeriesOf(counterKey);
    return series != nullptr ? series->last : std::numeric_limits<std::int32_t>::max();
}

QString SeriesFullText(const QString& counterKey) {
    const Series* series = SeriesOf(counterKey);
    return QString::fromUtf8(series != nullptr
                                 ? series->fullText
                                 : "Numerazione esaurita: registrazione non effettuata.");
}

int RefuseSeriesFull(const QString& counterKey) { return CheckRefusal(SeriesFullText(counterKey)); }

std::optional<std::int32_t> DrawCounter(const QString& counterKey, int readPosition,
                                        int writePosition, std::int32_t step) {
    isam::Batch draw(store::SessionHandle<CounterRecord>());
    const auto read = store::FindId<CounterRecord>(counterKey);
    CheckStatus(read.status, kOpRead, kArchiveCounters, readPosition);
    CounterRecord counter = read ? *read : CounterRecord{};
    // The step is taken from the limit, not added to the value, so a counter near the 32-bit
    // maximum cannot overflow here. For "prot1" with step 1, a value of 99998 passes and 99999 is
    // drawn; at 99999 the draw is refused.
    if (counter.counterValue > LastValueOf(counterKey) - step) {
        RefuseSeriesFull(counterKey);
        return std::nullopt;
    }
    counter.counterValue += step;
    int status = store::Store(counterKey, counter);
    // The commit follows only a good store, and one check reports whichever of the two failed. The
    // value is returned even then: nullopt means a full series, not a failed write.
    if (status == isam::kOk) status = draw.Commit();
    CheckStatus(status, kOpWrite, kArchiveCounters, writePosition);
    return counter.counterValue;
}

QString BlankDigitsKey(std::int32_t value) { return QLatin1Char(' ') + QString::number(value); }

// rightJustified pads but does not cut: 17 in width 5 gives "00017", while 123456 would keep its
// six digits.
QString ZeroPaddedKey(std::int32_t value, int width) {
    return QString::number(value).rightJustified(width, '0');
}

int LockCounter(const QString& counterKey) {
    return core::WaitForRecordLock(store::SessionHandle<CounterRecord>(), counterKey);
}

void UnlockCounter(const QString& counterKey) {
    store::Unlock(store::SessionHandle<CounterRecord>(), counterKey);
}

// The braces choose the initializer_list constructor; without them this one would delegate to
// itself.
CounterLock::CounterLock(const QString& counterKey) : CounterLock({counterKey}) {}

CounterLock::CounterLock(std::initializer_list<QString> counterKeys)
    : CounterLock(store::SessionHandle<CounterRecord>(), counterKeys) {}

CounterLock::CounterLock(std::int32_t countersHandle, std::initializer_list<QString> counterKeys)
    : handle_(countersHandle) {
    // A key joins held_ only once granted, so a failure at the second key releases just the first
    // and later keys are not tried.
    for (const QString& key : counterKeys) {
        status_ = core::WaitForRecordLock(handle_, key);
        if (status_ != isam::kOk) {
            Release();
            return;
        }
        held_.append(key);
    }
}

CounterLock::~CounterLock() { Release(); }

void CounterLock::Release() {
    // The status of the failed lock stays the last archive status for the caller's report.
    const int status = store::LastStatus();
    while (!held_.isEmpty()) store::Unlock(handle_, held_.takeLast());
    // After a granted run the status of the last unlock is left standing instead.
    if (status_ != isam::kOk) store::KeepLastStatus(status);
}

namespace {
// The text of a printed-to counter; "" when it cannot be read (the failure is told).
QString PrintedTo(const QString& counterKey) {
    const auto counter = store::FindId<CounterRecord>(counterKey);
    CheckStatus(counter.status, kOpRead, kArchiveCounters, kPrintedToReadPosition);
    return counter ? counter->counterText : QString();
}
}  // namespace

void WarnPurchaseRegisterPrinted(const QString& documentDate) {
    const QString printedMonth = PrintedTo(QStringLiteral("regia1"));
    // Characters 3 and 4 are the month: "15/03/2024" gives "03", which warns when the counter
    // holds "03" or "04" but not "02". The order is that of text, so it relies on two-digit
    // months; the year is not compared.
    if (documentDate.mid(3, 2) > printedMonth) return;
    // Text that is no number gives 0, and the range test below then leaves the month name empty.
    const int month = printedMonth.toInt();
    runtime::Beep();
    Report(QStringLiteral("Il registro iva acquisti è stato stampato al mese di ") +
               (month >= 1 && month <= 12 ? gMonthNames[month] : QString()),
           kStyleExclamation, QStringLiteral("ATTENZIONE"));
}

void WarnJournalPrinted(const QString& documentDate) {
    const QString printedTo = PrintedTo(QStringLiteral("giornale"));
    // An empty text, also the result of a failed read, gives no warning. The comparison relies on
    // date keys sorting as text in date order.
    if (printedTo.isEmpty() || DateToKey(documentDate) > printedTo) return;
    runtime::Beep();
    Report(QStringLiteral("Il giornale di contabilità è stato stampato al ") + KeyToDate(printedTo),
           kStyleExclamation, QStringLiteral("ATTENZIONE"));
}

}  // namespace core
