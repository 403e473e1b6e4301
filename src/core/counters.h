// Named counters of the company-year archive "pr" (open on its session handle while a company
// is in use): the last value of each series, drawing new keys, the counter locks, and the two
// warnings on printed registers.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace core {

// The series of a counter: the last value that every key and field its values go into holds
// whole, and what the user is told once it is used up. A value past the last is never drawn,
// proposed or stored, so that no key is cut to its width and nothing goes out of sequence:
//   "prot1"                 99999     the protocol field and the register's five digits
//   "iv", "dati"            9999999   a register or document line's id, a blank and seven
//                                     digits (the registration number has eight)
//   "conto", "ba"           99999     five digits (a bank account stops at 99998: 99999 is the
//                                     cash account)
//   "scaclird", "scafornrd",
//   "mcc", "mra"            99999999  eight digits
// A counter of no series (a printed-to month) ends only at the 32-bit count's largest value.
std::int32_t LastValueOf(const QString& counterKey);
// The refusal of a full series, in the words of the save that stops there: the protocol's is the
// purchase save's own refusal ("IL NUMERO DI PROTOCOLLO NON PUO' SUPERARE LE 5 CIFRE"), the
// others say that the numbering is used up ("Numerazione delle scadenze dei clienti esaurita:
// registrazione non effettuata.").
QString SeriesFullText(const QString& counterKey);
// Refuses a draw past the last value of `counterKey`'s series: held as the save's first
// failure until its scope ends, then told; told at once outside a save (core::CheckRefusal).
// Answers that failure's status.
int RefuseSeriesFull(const QString& counterKey);

// Draws the next value of a counter: reads it (status check 5, 4, readPosition), adds `step`
// (1 unless a caller skips values), writes it back (status check 4, 4, writePosition) and
// returns the new value. The read and the write are one batch on "pr", nested in the caller's
// batch when there is one, so two processes never draw the same value, and a draw inside a
// batch that is rolled back leaves the counter at its old value. A value past the series'
// last (LastValueOf) is not written: the draw refuses the series as full (RefuseSeriesFull, so
// that the caller's save stops as at a failed check) and answers nullopt.
std::optional<std::int32_t> DrawCounter(const QString& counterKey, int readPosition,
                                        int writePosition, std::int32_t step = 1);

// Key forms of new records: the value after one blank (" 17": VAT register rows and document
// lines), or zero-padded to a width (5: "00017" chart entries, bank accounts, assets;
// 8: "00000017" deadlines, movements, withholding entries).
QString BlankDigitsKey(std::int32_t value);
QString ZeroPaddedKey(std::int32_t value, int width);

// Takes the record lock of a counter for the caller's draws and writes, waiting a bounded
// time while another workstation holds it (core::WaitForRecordLock). Answers isam::kOk when
// granted, isam::kBusy when the wait gave up (the caller writes nothing and tells the user
// with core::ShowArchiveInUse), or the status of another failure; the status is also kept as
// the last archive status. UnlockCounter releases it; its status is kept so too.
int LockCounter(const QString& counterKey);
void UnlockCounter(const QString& counterKey);

// The counter locks of one operation, taken in the order given and released on every way out
// of the scope (in the reverse order). When one cannot be taken, those already taken are
// released at once and granted() is false:
//
//   CounterLock locks({"iv", "scafornrd"});
//   if (!locks.granted()) return Result::ArchiveInUse;  // status(): kBusy or the failure
//
// The counters are the session's "pr", or those of another company's year open on a handle of
// the operation's own (CounterLock(counters.handle(), {"conto"})).
class CounterLock {
public:
    explicit CounterLock(const QString& counterKey);
    explicit CounterLock(std::initializer_list<QString> counterKeys);
    CounterLock(std::int32_t countersHandle, std::initializer_list<QString> counterKeys);
    ~CounterLock();
    CounterLock(const CounterLock&) = delete;
    CounterLock& operator=(const CounterLock&) = delete;

    bool granted() const { return status_ == 0; }
    int status() const { return status_; }
    // Releases the locks before the end of the scope.
    void Release();

private:
    std::int32_t handle_;
    QStringList held_;
    int status_ = 0;
};

// The status-check positions of an add under a drawn key (core/store/drawn_keys.h): the
// counter's read and write, and the add of the record.
struct StorePositions {
    int counterRead;
    int counterWrite;
    int add;
};

// Advice when a registration date ("dd/mm/yyyy") falls in a month already printed in the
// purchase VAT register, or on or before the date up to which the journal was printed.
void WarnPurchaseRegisterPrinted(const QString& documentDate);
void WarnJournalPrinted(const QString& documentDate);

}  // namespace core
