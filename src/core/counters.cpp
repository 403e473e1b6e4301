#include "core/counters.h"

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/dates.h"
#include "core/message_window.h"
#include "core/record_lock_wait.h"
#include "core/runtime.h"

namespace core {

// Status-check position of the reads of the printed-to counters.
constexpr int kPrintedToReadPosition = 56;

void CopyCounterValue() { gCounterWriteBuffer.counterValue = gCounterReadBuffer.counterValue; }

std::int32_t DrawCounter(const QString& counterKey, int readPosition, int writePosition,
                         std::int32_t step) {
    isam::Batch draw(gCounterFile);
    ReadRecord(gCounterFile, 0, kReadFind, counterKey, gCounterReadBuffer);
    CheckIsamStatus(kOpRead, kArchiveCounters, readPosition);
    gCounterReadBuffer.counterValue += step;
    CopyCounterValue();
    WriteRecord(gCounterFile, counterKey, gCounterWriteBuffer, kWriteStore);
    if (gIsamStatus == isam::kOk) gIsamStatus = static_cast<std::int16_t>(draw.Commit());
    CheckIsamStatus(kOpWrite, kArchiveCounters, writePosition);
    return gCounterWriteBuffer.counterValue;
}

QString BlankDigitsKey(std::int32_t value) { return QLatin1Char(' ') + QString::number(value); }

QString ZeroPaddedKey(std::int32_t value, int width) {
    return QString::number(value).rightJustified(width, '0');
}

int LockCounter(const QString& counterKey) {
    return core::WaitForRecordLock(gCounterFile, counterKey);
}

void UnlockCounter(const QString& counterKey) { UnlockRecord(gCounterFile, counterKey); }

CounterLock::CounterLock(const QString& counterKey) : CounterLock({counterKey}) {}

CounterLock::CounterLock(std::initializer_list<QString> counterKeys) {
    for (const QString& key : counterKeys) {
        status_ = LockCounter(key);
        if (status_ != isam::kOk) {
            Release();
            return;
        }
        held_.append(key);
    }
}

CounterLock::~CounterLock() { Release(); }

void CounterLock::Release() {
    // The status of the failed lock stays in gIsamStatus for the caller's report.
    const std::int16_t status = gIsamStatus;
    while (!held_.isEmpty()) UnlockCounter(held_.takeLast());
    if (status_ != isam::kOk) gIsamStatus = status;
}

namespace {

struct StoreTarget {
    const char* counter;
    std::int32_t* handle;
    int archive;
    bool blankDigits;     // key form: blank and digits, or eight digits
    bool flushCounters;
    int readPosition;
    int writePosition;
    int addPosition = 0;  // 0: the write position
};

// Draws keys from the counter and adds the record under the first one that is free. A key
// never repeats: when the counter cannot be read or written, the next attempt still moves
// past the key just tried.
template <class R>
void StoreRetry(const StoreTarget& target, const R& record) {
    const QString counter = QString::fromLatin1(target.counter);
    std::int32_t lastTried = 0;
    for (;;) {
        std::int32_t value = DrawCounter(counter, target.readPosition, target.writePosition);
        if (lastTried != 0 && value <= lastTried) value = lastTried + 1;
        lastTried = value;
        if (target.flushCounters) FlushArchive(gCounterFile);
        const QString key = target.blankDigits ? BlankDigitsKey(value) : ZeroPaddedKey(value, 8);
        WriteRecord(*target.handle, key, record, kWriteAdd);
        if (gIsamStatus == isam::kDuplicate) continue;
        if (gIsamStatus != isam::kOk)
            CheckIsamStatus(kOpWrite, target.archive,
                            target.addPosition != 0 ? target.addPosition : target.writePosition);
        return;
    }
}

}  // namespace

void StoreDocumentLineRetry() {
    StoreRetry({"dati", &gDocumentLinesFile, kArchiveDocumentLines, true, false, 228, 229},
               gDocumentLineWriteBuffer);
}
void StoreCustomerDeadlineRetry() {
    StoreRetry({"scaclird", &gCustomerDeadlineFile, kArchiveCustomerDeadlines, false, true, 66, 67},
               gCustomerDeadlineWriteBuffer);
}
void StoreSupplierDeadlineRetry() {
    StoreRetry({"scafornrd", &gSupplierDeadlineFile, kArchiveSupplierDeadlines, false, true, 78, 79},
               gSupplierDeadlineWriteBuffer);
}
void StorePurchaseVatRowRetry() {
    StoreRetry({"iv", &gPurchaseVatFile, kArchivePurchaseVat, true, true, 267, 268},
               gPurchaseVatRowWriteBuffer);
}
void StoreReceiptsVatRowRetry() {
    StoreRetry({"iv", &gReceiptsVatFile, kArchiveReceiptsVat, true, true, 295, 296},
               gReceiptsVatRowWriteBuffer);
}
void StoreSalesVatRowRetry() {
    StoreRetry({"iv", &gSalesVatFile, kArchiveSalesVat, true, true, 244, 245},
               gSalesVatRowWriteBuffer);
}
void StoreDocumentLineRetry(const StorePositions& at) {
    StoreRetry({"dati", &gDocumentLinesFile, kArchiveDocumentLines, true, false, at.counterRead,
                at.counterWrite, at.add},
               gDocumentLineWriteBuffer);
}
void StorePurchaseVatRowRetry(const StorePositions& at) {
    StoreRetry({"iv", &gPurchaseVatFile, kArchivePurchaseVat, true, true, at.counterRead,
                at.counterWrite, at.add},
               gPurchaseVatRowWriteBuffer);
}
void StoreSalesVatRowRetry(const StorePositions& at) {
    StoreRetry({"iv", &gSalesVatFile, kArchiveSalesVat, true, true, at.counterRead,
                at.counterWrite, at.add},
               gSalesVatRowWriteBuffer);
}

void WarnPurchaseRegisterPrinted(const QString& documentDate) {
    ReadRecord(gCounterFile, 0, kReadFind, QStringLiteral("regia1"), gCounterReadBuffer);
    CheckIsamStatus(kOpRead, kArchiveCounters, kPrintedToReadPosition);
    const QString printedMonth = gCounterReadBuffer.counterText;
    if (documentDate.mid(3, 2) > printedMonth) return;
    const int month = printedMonth.toInt();
    runtime::Beep();
    ShowMessage(QStringLiteral("Il registro iva acquisti è stato stampato al mese di ") +
                    (month >= 1 && month <= 12 ? gMonthNames[month] : QString()),
                kStyleExclamation, QStringLiteral("ATTENZIONE"));
}

void WarnJournalPrinted(const QString& documentDate) {
    ReadRecord(gCounterFile, 0, kReadFind, QStringLiteral("giornale"), gCounterReadBuffer);
    CheckIsamStatus(kOpRead, kArchiveCounters, kPrintedToReadPosition);
    const QString printedTo = gCounterReadBuffer.counterText;
    if (printedTo.isEmpty() || DateToKey(documentDate) > printedTo) return;
    runtime::Beep();
    ShowMessage(QStringLiteral("Il giornale di contabilità è stato stampato al ") +
                    FormatDateDigits(KeyToDateDigits(printedTo)),
                kStyleExclamation, QStringLiteral("ATTENZIONE"));
}

}  // namespace core
