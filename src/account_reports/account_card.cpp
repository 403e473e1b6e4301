#include "account_reports/account_card.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "account_reports/report_pages.h"
#include "core/dates.h"
#include "core/report_columns.h"
#include "core/store/name_cache.h"
#include "core/store/register_rows.h"
#include "core/utf8_columns.h"
#include "core/utf8_text.h"
#include "platform/amounts.h"
#include "platform/kept_room.h"
#include "platform/report_target.h"

namespace account_reports {

namespace {

// Where the reads of the card report a failure.
constexpr int kCardPurchasesPosition = 22111;
constexpr int kCardSalesPosition = 22112;
constexpr int kCardReceiptsPosition = 22113;
constexpr int kCardPartyPosition = 22114;  // a party's chart entry

// A row's amount is a sum the money type computed (its taxable amount and the amount outside
// VAT); its column holds the widest such sum after a blank, 13 wide in the design.
constexpr int kDesignAmountWidth = 13;
constexpr core::Domain kAmountDomain = core::Domain::ShownTotal;
QString ColumnHeading() {
    return core::WidenedHeading(
        QStringLiteral("Data reg.   Prot. Data doc.  Num.             Descrizione                "
                       "          Importo"),
        {{u"Importo", kDesignAmountWidth, kAmountDomain}});
}

namespace store = core::store;

constexpr int kPositions[] = {kCardPurchasesPosition, kCardSalesPosition, kCardReceiptsPosition};

// The chart names of the parties the lines name, found by the stored bytes of their codes:
// each looked up once a card, the last one again without a look-up; an entry that could not be
// read is reported.
class PartyNames {
public:
    const QString& Of(std::string_view code) {
        return names_.Of(code,
                         [this](std::string_view c) { return chart_.ChartName(core::TextOf(c)); });
    }

private:
    store::NameCache chart_{kCardPartyPosition};
    core::ValuesByText<QString> names_;
};

// One register's rows of the card: the account's lines read on its own index, keeping to
// those whose date index key lies in the range (the lines of other accounts and of other
// dates are not read), or the range's lines on the date index keeping to the account's,
// whichever is the shorter read (store::RegisterRead); and of those the lines whose date lies
// in the range, with the order of the register's date index.
AccountCardRows::Run ReadCardRows(VatRegister vatRegister, const QString& accountId,
                                  const store::KeyRange& range, int position, PartyNames& names,
                                  core::SharedTexts& documentDates) {
    using Line = store::RegisterLine;
    // What a row shows, what puts it in order, and where the account's lines end.
    static const store::LineFields kFields(
        &Line::accountId, &Line::registrationDate, &Line::dateKey, &Line::orderKey,
        &Line::documentId, &Line::documentDate, &Line::documentNumber, &Line::partyCode,
        &Line::description, &Line::taxable, &Line::outsideVat);
    AccountCardRows::Run run;
    run.rows = platform::TakeKept<std::vector<AccountCardRow>>();
    // Each row's key in the date index, read on the account's.
    std::vector<std::string> orders = platform::TakeKept<std::vector<std::string>>();
    bool byDate = false;
    std::int64_t atMost = -1;
    LineDays days(vatRegister, range);
    core::LastMade<QString, &core::TextOf> descriptions;  // a day's receipts repeat their text
    const std::string account = accountId.toStdString();
    const store::RegisterRead read{.vatRegister = vatRegister,
                                   .order = store::LineOrder::Account,
                                   .range = store::KeyRange::Prefix(accountId),
                                   .period = range,
                                   .fields = &kFields,
                                   .lookups = {store::Archive::Chart},
                                   .readPosition = position,
                                   .byDate = &byDate,
                                   .linesAtMost = &atMost,
                                   .descriptionOnlyWithoutParty = true};
    store::ReadRegisterRows(read, [&](const store::LineRow& line) {
        // On the account's index its lines end at the first of another; on the date index
        // another's may follow.
        if (line.accountId != account) return byDate;
        if (!days.InRange(line)) return true;
        // The party's name, or the line's own text when it names none; a party
        // missing from the chart gives "" without a message. Receipts show their own text, the
        // documents' texts only for purchases and sales, the protocol only for purchases.
        const bool purchase = vatRegister == VatRegister::Purchases;
        const bool receipt = vatRegister == VatRegister::Receipts;
        // Room for the most rows the read can give, made before the first: a quarter's rows
        // run to megabytes, which growing by doubling would copy into fresh memory at each step
        // (what is not used of the room is never touched).
        if (run.rows.empty() && atMost > 0) {
            run.rows.reserve(static_cast<std::size_t>(atMost));
            if (!byDate) orders.reserve(static_cast<std::size_t>(atMost));
        }
        run.rows.push_back(
            {.dateKey = days.key(),
             .protocol = purchase ? std::string(line.documentId) : std::string(),
             .documentDate = receipt ? QString() : documentDates.Of(line.documentDate),
             .documentNumber = receipt ? std::string() : std::string(line.documentNumber),
             .description = receipt || line.partyCode.empty() ? descriptions.Of(line.description)
                                                              : names.Of(line.partyCode),
             .amount = LineAmount(line)});
        if (!byDate) orders.push_back(store::DateOrderKey(vatRegister, line));
        return true;
    });
    // The account's index keeps its lines in the order they were written; ordered stably by
    // their date index's key they come as that index gives them (lines written in date order
    // are in that order already). Only the order is sorted: the rows stay where they were read.
    if (byDate || std::is_sorted(orders.begin(), orders.end())) {
        platform::KeepRoomOf(orders);
        return run;
    }
    run.order = platform::TakeKept<std::vector<std::uint32_t>>();
    run.order.resize(orders.size());
    for (std::size_t i = 0; i < run.order.size(); ++i) run.order[i] = static_cast<std::uint32_t>(i);
    std::stable_sort(run.order.begin(), run.order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return orders[a] < orders[b]; });
    platform::KeepRoomOf(orders);
    return run;
}

bool EarlierDate(const AccountCardRow& a, const AccountCardRow& b) { return a.dateKey < b.dateKey; }

// The protocol as a number without leading zeros ("00007" -> "7").
std::string_view ProtocolText(std::string_view protocol) {
    const std::size_t digits = protocol.find_first_not_of('0');
    return digits == std::string_view::npos ? std::string_view() : protocol.substr(digits);
}

}  // namespace

AccountCardRows& AccountCardRows::operator=(AccountCardRows&& other) noexcept {
    if (this != &other) {
        KeepRoom();
        runs_ = std::move(other.runs_);  // leaves the other's lists empty, without room
        places_ = std::move(other.places_);
    }
    return *this;
}

AccountCardRows::~AccountCardRows() { KeepRoom(); }

void AccountCardRows::KeepRoom() {
    for (Run& run : runs_) {
        platform::KeepRoomOf(run.rows);
        platform::KeepRoomOf(run.order);
    }
    platform::KeepRoomOf(places_);
}

AccountCardRows::AccountCardRows(Runs runs) : runs_(std::move(runs)) {
    std::size_t total = 0;
    for (const Run& run : runs_) total += run.rows.size();
    places_ = platform::TakeKept<std::vector<std::uint32_t>>();
    places_.reserve(total);
    // Where the run's k-th row in its order stands.
    const auto place = [this](std::size_t r, std::size_t k) {
        const Run& run = runs_[r];
        const std::size_t i = run.order.empty() ? k : run.order[k];
        return static_cast<std::uint32_t>(r << kRunShift | i);
    };
    std::array<std::size_t, std::tuple_size_v<Runs>> next{};
    const auto inDateOrder = [&](std::size_t r) {
        for (std::size_t k = 1; k < runs_[r].rows.size(); ++k)
            if (EarlierDate(At(place(r, k)), At(place(r, k - 1)))) return false;
        return true;
    };
    bool sorted = true;
    for (std::size_t r = 0; r < runs_.size(); ++r) sorted = sorted && inDateOrder(r);
    if (!sorted) {
        for (std::size_t r = 0; r < runs_.size(); ++r)
            for (std::size_t k = 0; k < runs_[r].rows.size(); ++k) places_.push_back(place(r, k));
        std::stable_sort(places_.begin(), places_.end(), [this](std::uint32_t a, std::uint32_t b) {
            return EarlierDate(At(a), At(b));
        });
        return;
    }
    // Each run in date order: the earliest of the runs' next rows, the earlier run's on the
    // same date.
    while (places_.size() < total) {
        std::size_t pick = runs_.size();
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            if (next[r] == runs_[r].rows.size()) continue;
            if (pick == runs_.size() ||
                EarlierDate(At(place(r, next[r])), At(place(pick, next[pick]))))
                pick = r;
        }
        places_.push_back(place(pick, next[pick]++));
    }
}

AccountCardRows CollectAccountCardRows(const QString& accountId, const store::KeyRange& range) {
    PartyNames names;
    core::SharedTexts documentDates;  // the card's rows come back to a few dates
    AccountCardRows::Runs runs;
    for (std::size_t i = 0; i < runs.size(); ++i)
        runs[i] =
            ReadCardRows(kRegisters[i], accountId, range, kPositions[i], names, documentDates);
    return AccountCardRows(std::move(runs));
}

namespace {

// The printed line of a row written into `line`, which starts empty: one buffer for the whole
// line, each column written into it.
void WriteCardLine(const AccountCardRow& row, core::LineText& line) {
    const QChar blank = QLatin1Char(' ');
    core::AppendKeyDate(line, row.dateKey);  // ten characters at the most
    core::AppendBlanks(line, 10 - line.size());
    line.append(blank);
    core::WithUtf16(ProtocolText(row.protocol), [&line](QStringView protocol) {
        core::AppendRightColumn(line, protocol.left(6), 6);
    });
    line.append(blank);
    core::AppendTextColumn(line, row.documentDate, 10);
    line.append(blank);
    core::AppendUtf8TextColumn(line, row.documentNumber, 16);
    line.append(blank);
    core::AppendTextColumn(line, row.description, 31);
    platform::AmountBuffer amount;
    core::AppendRightColumnApart(line, platform::AmountView(row.amount, true, amount),
                                 core::AmountColumnWidth(kAmountDomain));
}

}  // namespace

QString AccountCardLine(const AccountCardRow& row) {
    core::LineText line;
    WriteCardLine(row, line);
    return line.Text();
}

void WriteAccountCard(platform::ReportTarget& control, const AccountCardRows& rows,
                      const AccountCardPage& page) {
    platform::PrintControlPages pages(
        control, ReportFrame({.date = page.date,
                              .title = QStringLiteral("SCHEDA CONTABILE: ") + page.accountName,
                              .companyName = page.companyName,
                              .columns = ColumnHeading(),
                              .linesPerPage = page.linesPerPage}));
    platform::Currency total;
    core::LineText line;  // each row's line written over the last
    for (const AccountCardRow& row : rows) {
        line.Clear();
        WriteCardLine(row, line);
        pages.Line(line.View());
        total += row.amount.RoundToShownCent();
        pages.EndPageIfFull();
    }
    pages.Uncounted(QString());
    pages.Uncounted(QStringLiteral("Totale: ") + platform::FormatAmount(total));
}

}  // namespace account_reports
