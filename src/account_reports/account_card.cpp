#include "account_reports/account_card.h"

#include <algorithm>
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
#include "platform/report_target.h"

namespace account_reports {

namespace {

// Where the reads of the card report a failure.
constexpr int kCardPurchasesPosition = 22111;
constexpr int kCardSalesPosition = 22112;
constexpr int kCardReceiptsPosition = 22113;

const QString kColumnHeading = QStringLiteral(
    "Data reg.   Prot. Data doc.  Num.             Descrizione                          Importo");

namespace store = core::store;

constexpr int kPositions[] = {kCardPurchasesPosition, kCardSalesPosition, kCardReceiptsPosition};

// The chart names of the parties the lines name, found by the stored bytes of their codes:
// each looked up once a card, the last one again without a look-up.
class PartyNames {
public:
    const QString& Of(std::string_view code) {
        return names_.Of(code,
                         [this](std::string_view c) { return chart_.ChartName(core::TextOf(c)); });
    }

private:
    store::NameCache chart_;
    core::ValuesByText<QString> names_;
};

// One register's rows of the card, appended to `rows`: the account's lines read on its own
// index, keeping to those whose date index key lies in the range (the lines of other accounts
// and of other dates are not read), or the range's lines on the date index keeping to the
// account's, whichever is the shorter read (store::RegisterRead); and of those the lines whose
// date lies in the range, in the order of the register's date index.
void ReadCardRows(VatRegister vatRegister, const QString& accountId, const store::KeyRange& range,
                  int position, PartyNames& names, core::SharedTexts& documentDates,
                  std::vector<AccountCardRow>& rows) {
    using Line = store::RegisterLine;
    // What a row shows, what puts it in order, and where the account's lines end.
    static const store::LineFields kFields(
        &Line::accountId, &Line::registrationDate, &Line::dateKey, &Line::orderKey,
        &Line::documentId, &Line::documentDate, &Line::documentNumber, &Line::partyCode,
        &Line::description, &Line::taxable, &Line::outsideVat);
    const std::size_t first = rows.size();
    std::vector<std::string> orders;  // each row's key in the date index, read on the account's
    bool byDate = false;
    std::int64_t atMost = -1;
    LineDays days(vatRegister, range);
    const std::string account = accountId.toStdString();
    const store::RegisterRead read{.vatRegister = vatRegister,
                                   .order = store::LineOrder::Account,
                                   .range = store::KeyRange::Prefix(accountId),
                                   .period = range,
                                   .fields = &kFields,
                                   .lookups = {store::Archive::Chart},
                                   .readPosition = position,
                                   .byDate = &byDate,
                                   .linesAtMost = &atMost};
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
        if (rows.size() == first && atMost > 0)
            rows.reserve(first + static_cast<std::size_t>(atMost));
        rows.push_back(
            {.dateKey = days.key(),
             .protocol = purchase ? std::string(line.documentId) : std::string(),
             .documentDate = receipt ? QString() : documentDates.Of(line.documentDate),
             .documentNumber = receipt ? std::string() : std::string(line.documentNumber),
             .description = receipt || line.partyCode.empty() ? core::TextOf(line.description)
                                                              : names.Of(line.partyCode),
             .amount = LineAmount(line)});
        if (!byDate) orders.push_back(store::DateOrderKey(vatRegister, line));
        return true;
    });
    // The account's index keeps its lines in the order they were written; sorted stably by
    // their date index's key they come as that index gives them (lines written in date order
    // are in that order already).
    if (byDate || std::is_sorted(orders.begin(), orders.end())) return;
    std::vector<std::size_t> order(orders.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return orders[a] < orders[b]; });
    std::vector<AccountCardRow> sorted;
    sorted.reserve(order.size());
    for (const std::size_t i : order) sorted.push_back(std::move(rows[first + i]));
    std::move(sorted.begin(), sorted.end(), rows.begin() + static_cast<std::ptrdiff_t>(first));
}

bool EarlierDate(const AccountCardRow& a, const AccountCardRow& b) { return a.dateKey < b.dateKey; }

// The protocol as a number without leading zeros ("00007" -> "7").
std::string_view ProtocolText(std::string_view protocol) {
    const std::size_t digits = protocol.find_first_not_of('0');
    return digits == std::string_view::npos ? std::string_view() : protocol.substr(digits);
}

}  // namespace

std::vector<AccountCardRow> CollectAccountCardRows(const QString& accountId,
                                                   const store::KeyRange& range) {
    std::vector<AccountCardRow> rows;
    std::vector<std::ptrdiff_t> starts;  // where each register's rows begin
    PartyNames names;
    core::SharedTexts documentDates;  // the card's rows come back to a few dates
    for (std::size_t i = 0; i < std::size(kRegisters); ++i) {
        starts.push_back(static_cast<std::ptrdiff_t>(rows.size()));
        ReadCardRows(kRegisters[i], accountId, range, kPositions[i], names, documentDates, rows);
    }
    // Each register's rows are in date order already: merging the three runs is enough, as
    // long as each run is in order.
    const auto begin = rows.begin();
    const bool runsSorted = std::is_sorted(begin, begin + starts[1], EarlierDate) &&
                            std::is_sorted(begin + starts[1], begin + starts[2], EarlierDate) &&
                            std::is_sorted(begin + starts[2], rows.end(), EarlierDate);
    if (runsSorted) {
        std::inplace_merge(begin, begin + starts[1], begin + starts[2], EarlierDate);
        std::inplace_merge(begin, begin + starts[2], rows.end(), EarlierDate);
    } else {
        SortAccountCardRows(rows);
    }
    return rows;
}

void SortAccountCardRows(std::vector<AccountCardRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(), EarlierDate);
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
    core::AppendRightColumnApart(line, platform::AmountView(row.amount, true, amount), 13);
}

}  // namespace

QString AccountCardLine(const AccountCardRow& row) {
    core::LineText line;
    WriteCardLine(row, line);
    return line.Text();
}

void WriteAccountCard(platform::ReportTarget& control, const std::vector<AccountCardRow>& rows,
                      const AccountCardPage& page) {
    platform::PrintControlPages pages(
        control, ReportFrame({.date = page.date,
                              .title = QStringLiteral("SCHEDA CONTABILE: ") + page.accountName,
                              .companyName = page.companyName,
                              .columns = kColumnHeading,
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
