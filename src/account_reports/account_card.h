// The account card: every VAT register row booked on one account whose registration date
// lies in a range, in order of registration date, with their total.
//
//   const AccountCardRows rows = CollectAccountCardRows("00071", {"20240101", "20240331"});
//   WriteAccountCard(control, rows, {.date = today, .accountName = name, ...});
//
// Rows are read from each register on its account index (only the account's lines of the
// range) and put in the order of the register's date index, or, when that is the shorter read
// (store::RegisterRead), on the date index over the range (only the account's lines), so
// that each register's rows come in date-key order; the rows of one date stay
// purchases, then sales, then receipts, each in its date index's order (purchases by
// protocol, sales by document number).
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "account_reports/registers.h"
#include "platform/currency.h"

namespace platform {
class ReportTarget;
}

namespace account_reports {

// The protocol and the document's number are each row's own: they stay the stored UTF-8 and
// become text only in the printed line.
struct AccountCardRow {
    QString dateKey;             // registration date, "yyyymmdd"
    std::string protocol;        // purchases only
    QString documentDate;        // "dd/mm/yyyy" as stored; empty for receipts
    std::string documentNumber;  // empty for receipts
    // The supplier's or customer's name when the row names one (empty when the chart no
    // longer holds it), otherwise the row's own text.
    QString description;
    platform::Currency amount;  // taxable amount plus amount outside VAT
};

// The card's rows in card order: ascending date keys; the rows of one date purchases, then
// sales, then receipts, each register's in its date index's order. Each register's rows stay
// in the list they were read into, made once and never moved (a year's rows run to megabytes,
// which merging into one list would copy and touch again); the card takes them in turn
// through one list of places. Dropped, the lists keep their room for the next card's rows
// (platform/kept_room.h).
class AccountCardRows {
public:
    // One register's rows as they were read, and where each row of the register's order
    // stands among them (empty: they are in that order).
    struct Run {
        std::vector<AccountCardRow> rows;
        std::vector<std::uint32_t> order;
    };
    using Runs = std::array<Run, 3>;  // purchases, sales, receipts

    AccountCardRows() = default;
    AccountCardRows(AccountCardRows&& other) noexcept = default;
    AccountCardRows& operator=(AccountCardRows&& other) noexcept;
    ~AccountCardRows();
    // The rows of the runs in card order: merged by date key when each run is in date order,
    // otherwise put in it (stably: runs and orders kept within a date).
    explicit AccountCardRows(Runs runs);

    std::size_t size() const { return places_.size(); }
    bool empty() const { return places_.empty(); }
    const AccountCardRow& operator[](std::size_t i) const { return At(places_[i]); }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = AccountCardRow;
        using difference_type = std::ptrdiff_t;
        using pointer = const AccountCardRow*;
        using reference = const AccountCardRow&;
        const_iterator(const AccountCardRows* rows, std::size_t i) : rows_(rows), i_(i) {}
        reference operator*() const { return (*rows_)[i_]; }
        pointer operator->() const { return &(*rows_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return i_ == other.i_; }
        bool operator!=(const const_iterator& other) const { return i_ != other.i_; }

    private:
        const AccountCardRows* rows_;
        std::size_t i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    // Gives the runs' room to the kept room, as far as it takes it.
    void KeepRoom();

    // A row's place: its run in the top two bits, its index in the run's rows below.
    static constexpr int kRunShift = 30;
    const AccountCardRow& At(std::uint32_t place) const {
        return runs_[place >> kRunShift].rows[place & ((1u << kRunShift) - 1)];
    }

    Runs runs_;
    std::vector<std::uint32_t> places_;
};

// The card's rows for the account `accountId`, in card order.
AccountCardRows CollectAccountCardRows(const QString& accountId,
                                       const core::store::KeyRange& range);

struct AccountCardPage {
    QString date;  // "dd/mm/yyyy", the day of printing
    QString accountName;
    QString companyName;
    int linesPerPage = 65;
};

// Writes the card into a started document whose font is set: the heading, a line per row
// (the page test after each), an empty line and "Totale: " with the sum of the amounts
// shown.
void WriteAccountCard(platform::ReportTarget& control, const AccountCardRows& rows,
                      const AccountCardPage& page);

// The printed line of one row (90 characters when every value fits its column).
QString AccountCardLine(const AccountCardRow& row);

}  // namespace account_reports
