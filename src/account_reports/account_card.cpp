#include "account_reports/account_card.h"

#include <QHash>
#include <algorithm>

#include "account_reports/report_pages.h"
#include "accounts/chart_access.h"
#include "core/report_columns.h"
#include "platform/amounts.h"
#include "platform/print_control.h"

namespace accountreports {

namespace {

// Where the reads of the card report a failure.
constexpr int kCardPurchasesPosition = 22111;
constexpr int kCardSalesPosition = 22112;
constexpr int kCardReceiptsPosition = 22113;

const QString kColumnHeading = QStringLiteral(
    "Data reg.   Prot. Data doc.  Num.             Descrizione                          Importo");

class Collector {
public:
    Collector(const QString& accountId, const DateKeyRange& range)
        : accountId_(accountId), range_(range) {}

    template <class Register, class MakeRow>
    void Read(int position, MakeRow make) {
        const auto first = static_cast<std::ptrdiff_t>(rows.size());
        ReadRegister<Register>(Register::kDateIndex, position,
                               [&](const typename Register::Row& row) {
                                   if (row.accountId != accountId_) return;
                                   const QString key = Register::DateKey(row);
                                   if (!range_.Contains(key)) return;
                                   AccountCardRow card = make(row);
                                   card.dateKey = key;
                                   card.amount = Register::Amount(row);
                                   rows.push_back(std::move(card));
                               });
        runStarts.push_back(first);
    }

    // The name of the party `id`, or the row's own text when the row names none. The party's
    // lookup keeps its status to itself: a party missing from the chart gives "".
    QString Description(const QString& partyId, const QString& text) {
        if (partyId.isEmpty()) return text;
        auto known = names_.constFind(partyId);
        if (known != names_.constEnd()) return *known;
        const QString name = core::ReadRecord(core::gChartFile, accounts::chart::kId,
                                              core::kReadFind, partyId, party_) == isam::kOk
                                 ? party_.description
                                 : QString();
        names_.insert(partyId, name);
        return name;
    }

    std::vector<AccountCardRow> rows;
    std::vector<std::ptrdiff_t> runStarts;  // where each register's rows begin

private:
    const QString& accountId_;
    const DateKeyRange& range_;
    QHash<QString, QString> names_;
    core::ChartEntryRecord party_;
};

bool EarlierDate(const AccountCardRow& a, const AccountCardRow& b) { return a.dateKey < b.dateKey; }

// The protocol as a number without leading zeros ("00007" -> "7").
QString ProtocolText(const QString& protocol) {
    qsizetype zeros = 0;
    while (zeros < protocol.size() && protocol.at(zeros) == QLatin1Char('0')) ++zeros;
    return protocol.mid(zeros);
}

}  // namespace

std::vector<AccountCardRow> CollectAccountCardRows(const QString& accountId,
                                                   const DateKeyRange& range) {
    Collector collector(accountId, range);
    collector.Read<PurchaseRegister>(
        kCardPurchasesPosition, [&](const core::PurchaseVatRowRecord& r) {
            return AccountCardRow{{},
                                  r.protocol,
                                  r.documentDate,
                                  r.documentNumber,
                                  collector.Description(r.supplierId, r.description),
                                  {}};
        });
    collector.Read<SalesRegister>(kCardSalesPosition, [&](const core::SalesVatRowRecord& r) {
        return AccountCardRow{{},
                              {},
                              r.documentDate,
                              r.documentNumber,
                              collector.Description(r.customerId, r.description),
                              {}};
    });
    collector.Read<ReceiptsRegister>(kCardReceiptsPosition,
                                     [](const core::ReceiptsVatRowRecord& r) {
                                         return AccountCardRow{{}, {}, {}, {}, r.description, {}};
                                     });
    // Each register's rows are in date order already: merging the three runs is enough, as
    // long as each run is in order.
    std::vector<AccountCardRow>& rows = collector.rows;
    const auto& starts = collector.runStarts;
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
    return std::move(rows);
}

void SortAccountCardRows(std::vector<AccountCardRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(), EarlierDate);
}

QString AccountCardLine(const AccountCardRow& row) {
    const QChar blank = QLatin1Char(' ');
    return core::TextColumn(core::FormatDateDigits(core::KeyToDateDigits(row.dateKey)), 10) +
           blank + ProtocolText(row.protocol).left(6).rightJustified(6) + blank +
           core::TextColumn(row.documentDate, 10) + blank +
           core::TextColumn(row.documentNumber, 16) + blank +
           core::TextColumn(row.description, 31) +
           core::AmountColumn(row.amount.RoundToShownCent(), 13);
}

void WriteAccountCard(platform::PrintControl& control, const std::vector<AccountCardRow>& rows,
                      const AccountCardPage& page) {
    core::PrintControlSink sink(control);
    core::PageCounter pages(
        sink, ReportFrame({.date = page.date,
                           .title = QStringLiteral("SCHEDA CONTABILE: ") + page.accountName,
                           .companyName = page.companyName,
                           .columns = kColumnHeading,
                           .linesPerPage = page.linesPerPage}));
    platform::Currency total;
    for (const AccountCardRow& row : rows) {
        pages.Line(AccountCardLine(row));
        total += row.amount.RoundToShownCent();
        pages.EndPageIfFull();
    }
    pages.Uncounted(QString());
    pages.Uncounted(QStringLiteral("Totale: ") + platform::FormatAmount(total.ToDouble()));
}

}  // namespace accountreports
