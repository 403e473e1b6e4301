// The reports of a company's year beside raw SQLite doing the same essential read, on a year
// of 10,000 and of 100,000 documents built through the program's own saves
// (company_year_builder.h). Each benchmark Report_<Name>/<documents> runs the report's model
// as its window would, without preview and with the printer dropping what it is handed (no
// PDF), and, interleaved with it in the same loop, raw SQLite's read of what the report
// prints (raw_reader.h: prepared statements on the same files, the period's range on its
// index with its joins, the sums). The time shown is the program's; the counters:
//   ratio_to_raw           the program's time over raw SQLite's
//   read_transactions      the transactions the program opens per run (shared locks taken,
//                          isam/sync_count.h): on a shared folder each is a round trip
//   raw_read_transactions  the same for raw SQLite
//   raw_ms                 raw SQLite's time per run
// A run whose figures (counts, totals) differ from raw SQLite's stops with an error.
//
//   bash scripts/build --target report_bench
//   build/bin/report_bench                                  # both sizes, every report
//   build/bin/report_bench --benchmark_filter='/10000$'     # the small year only
//
// The first run builds the years (a few minutes for 100,000 documents) and keeps them under
// $TMPDIR or /tmp in vemla-report-bench/; every run works on a copy of them, removed at its end.
//
// The reports (June, its quarter, the first quarter):
//   SalesRegisterMonth, PurchaseRegisterMonth, ReceiptsRegisterMonth   the register's model
//   SettlementMonth       the settlement of June with the ventilation of receipts
//   SettlementQuarter     the settlement of the second quarter
//   OpenDeadlinesMonth    the customers' open deadlines due in June
//   DeadlineListQuarter   the suppliers' deadlines due in the second quarter
//   PartyStatement        one customer's deadlines of the year
//   AccountCard           the card of "Ricavi vendite" for the first quarter, printed
//   VatCommunication      the three lists loaded from the registers, small invoices included
//   IndexRebuild          every archive of the rebuild list (against VACUUM INTO and one
//                         PRAGMA integrity_check per archive)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "account_reports/account_card.h"
#include "accounts/chart_access.h"
#include "company_session.h"
#include "company_year_builder.h"
#include "core/print_preview_window.h"
#include "core/archive_files.h"
#include "core/report_printer.h"
#include "core/store/session_records.h"
#include "deadlines/deadline_reports.h"
#include "isam/isam.h"
#include "isam/sync_count.h"
#include "maintenance/index_rebuild.h"
#include "platform/amounts.h"
#include "platform/printers.h"
#include "raw_reader.h"
#include "vat_communication/register_loaders.h"
#include "vat_registers/purchase_register.h"
#include "vat_registers/receipts_register.h"
#include "vat_registers/sales_register.h"
#include "vat_settlement/settlement_computation.h"

namespace {

using bench::RawQuery;
using bench::RawReader;

constexpr int kSizes[] = {10000, 100000};
constexpr int kMonth = 6;
constexpr int kQuarter = 2;
const QString kCardAccount = QStringLiteral("Ricavi vendite");
const QString kStatementParty = bench::CustomerName(1);

// What a run found, compared between the program and raw SQLite (empty: not compared).
using Figures = QStringList;

// The last line of the last document handed to the printer: a deadline report's total.
QString gLastPrintedLine;

// One built year, copied into a working folder, with raw SQLite's connection on it.
struct Year {
    explicit Year(int documents) {
        const std::filesystem::path built = bench::BuiltCompanyYear(documents).toStdString();
        std::filesystem::copy(built, work.path().toStdString(),
                              std::filesystem::copy_options::recursive);
        dir = work.path() + QStringLiteral("/");
    }
    QTemporaryDir work;
    QString dir;
    std::unique_ptr<RawReader> raw;
};

// The year of the benchmark running, with its session open.
class Years {
public:
    Year& Use(int documents) {
        if (current_ != documents) {
            session_.reset();
            std::unique_ptr<Year>& year = years_[documents];
            if (!year) year = std::make_unique<Year>(documents);
            session_.emplace(year->dir, bench::kBenchYear);
            // What the rebuild's first run would otherwise create inside its timing.
            core::CreateBankCashArchives();
            core::EnsureAssetFiles();
            year->raw = std::make_unique<RawReader>(year->dir, bench::kBenchYear, core::gCompanyCode);
            current_ = documents;
        }
        return *years_[documents];
    }
    void Close() {
        session_.reset();
        years_.clear();
        current_ = 0;
    }

private:
    std::map<int, std::unique_ptr<Year>> years_;
    std::optional<bench::CompanySession> session_;
    int current_ = 0;
};
Years gYears;

// ---- keys and small helpers -------------------------------------------------------------

QString MonthKey(int month) {
    return bench::kBenchYear + QString::number(month).rightJustified(2, QLatin1Char('0'));
}
// The date keys [from, to) of months first to last.
struct KeyRange {
    QString from, to;
};
KeyRange Months(int first, int last) {
    return {MonthKey(first) + QStringLiteral("01"),
            last == 12 ? QString::number(bench::kBenchYear.toInt() + 1) + QStringLiteral("0101")
                       : MonthKey(last + 1) + QStringLiteral("01")};
}
QString LastDayKey(int month) {
    const QDate first(bench::kBenchYear.toInt(), month, 1);
    return first.addDays(first.daysInMonth() - 1).toString(QStringLiteral("yyyyMMdd"));
}

// Sums by VAT code, as a register's summary or a settlement's pass keeps them.
class CodeSums {
public:
    void Add(std::string_view code, std::int64_t taxable, std::int64_t vat) {
        for (Sum& sum : sums_) {
            if (sum.code == code) {
                sum.taxable += taxable;
                sum.vat += vat;
                return;
            }
        }
        sums_.push_back({std::string(code), taxable, vat});
    }
    struct Sum {
        std::string code;
        std::int64_t taxable = 0;
        std::int64_t vat = 0;
    };
    const std::vector<Sum>& sums() const { return sums_; }

private:
    std::vector<Sum> sums_;
};

// The VAT code table as raw SQLite reads it once per report: code -> rate, non-deductible.
struct RawCode {
    double rate = 0;
    int nonDeductible = 0;
    bool Normal() const { return rate != 0 && nonDeductible == 0; }
};
std::map<std::string, RawCode, std::less<>> RawCodeTable(RawReader& raw) {
    std::map<std::string, RawCode, std::less<>> table;
    RawQuery& codes = raw.Query("SELECT f1, f2, f3 FROM civa.records WHERE f1 <> ''");
    while (codes.Step()) table[std::string(codes.Text(0))] = {codes.Double(1), int(codes.Double(2))};
    return table;
}

// Touches a text column so that the read is not optimised away.
std::size_t Touch(std::string_view text) { return text.size(); }

QString Amount(std::int64_t cents) { return platform::FormatAmount(cents / 100.0); }

// ---- the registers ----------------------------------------------------------------------

Figures ProgramRegister(vatregisters::RegisterPrintModel (*build)(const vatregisters::RegisterPrintOptions&),
                        bool numbered) {
    vatregisters::RegisterPrintOptions options;
    options.month = kMonth;
    const vatregisters::RegisterPrintModel model = build(options);
    if (!model.registerRead || model.pages.empty()) return {QStringLiteral("not read")};
    return numbered ? Figures{QString::number(model.lastSequenceNumber)} : Figures{};
}

// The month's lines on the register's date index with the party's name and the code's note,
// the documents counted and the amounts summed by code.
Figures RawRegister(RawReader& raw, const char* sql, bool numbered) {
    RawQuery& lines = raw.Query(sql);
    const KeyRange month = Months(kMonth, kMonth);
    lines.Bind(1, month.from).Bind(2, month.to);
    CodeSums sums;
    std::string lastDocument;
    std::int64_t documents = 0;
    std::size_t touched = 0;
    while (lines.Step()) {
        if (lines.Text(0) != lastDocument) {
            lastDocument = lines.Text(0);
            ++documents;
        }
        sums.Add(lines.Text(1), lines.Cents(2), lines.Cents(3));
        touched += Touch(lines.Text(4)) + Touch(lines.Text(5)) + Touch(lines.Text(6));
    }
    benchmark::DoNotOptimize(touched);
    benchmark::DoNotOptimize(sums.sums().size());
    return numbered ? Figures{QString::number(documents)} : Figures{};
}

const char* const kRawSalesRegister =
    "SELECT r.f2, r.f6, r.f5, r.f8, coalesce(p.f1, r.f12), c.f5, r.f3 || r.f9 || r.f7 || r.f10 "
    "FROM main.records r LEFT JOIN pc.records p ON p.id = r.f4 "
    "LEFT JOIN civa.records c ON c.k1 = lower(r.f6) "
    "WHERE r.k13 >= ?1 AND r.k13 < ?2 ORDER BY r.k13, r.seq";
const char* const kRawPurchaseRegister =
    "SELECT r.f2, r.f7, r.f6, r.f9, coalesce(p.f1, r.f13), c.f5, "
    "r.f3 || r.f4 || r.f10 || r.f8 || r.f11 "
    "FROM ia.records r LEFT JOIN pc.records p ON p.id = r.f5 "
    "LEFT JOIN civa.records c ON c.k1 = lower(r.f7) "
    "WHERE r.k14 >= ?1 AND r.k14 < ?2 ORDER BY r.k14, r.seq";
const char* const kRawReceiptsRegister =
    "SELECT r.f2, r.f5, r.f4, r.f7, r.f3, c.f5, r.f6 || r.f8 "
    "FROM ic.records r LEFT JOIN civa.records c ON c.k1 = lower(r.f5) "
    "WHERE r.k2 >= ?1 AND r.k2 < ?2 ORDER BY r.k2, r.seq";

// ---- the settlement ---------------------------------------------------------------------

vatsettlement::SettlementInputs SettlementOf(bool quarterly) {
    vatsettlement::SettlementInputs inputs;
    inputs.period.quarterly = quarterly;
    inputs.period.month = kMonth;
    inputs.period.quarter = kQuarter;
    inputs.ventilation = !quarterly;
    inputs.receiptsAmount = quarterly ? 0 : 50000;
    return inputs;
}

Figures ProgramSettlement(bool quarterly) {
    const vatsettlement::SettlementResult result = vatsettlement::ComputeVatSettlement(
        SettlementOf(quarterly), vatsettlement::SettlementMode::Periodic);
    if (result.archiveError) return {QStringLiteral("archive error")};
    Figures figures{Amount(result.purchaseVatTotal.Cents()), Amount(result.salesVatTotal.Cents())};
    if (quarterly) figures << Amount(result.receiptsVatTotal.Cents());
    return figures;
}

// The period's lines of a register summed by code; the VAT of the normal codes.
std::int64_t RawPass(RawReader& raw, const char* sql, const KeyRange& range,
                     const std::map<std::string, RawCode, std::less<>>& codes, bool everyCode,
                     CodeSums& sums) {
    RawQuery& lines = raw.Query(sql);
    lines.Bind(1, range.from).Bind(2, range.to);
    while (lines.Step()) sums.Add(lines.Text(0), lines.Cents(1), lines.Cents(2));
    std::int64_t vat = 0;
    for (const CodeSums::Sum& sum : sums.sums()) {
        const auto code = codes.find(sum.code);
        if (everyCode || (code != codes.end() && code->second.Normal())) vat += sum.vat;
    }
    return vat;
}

const char* const kRawPurchaseSums = "SELECT f7, f6, f9 FROM ia.records WHERE k14 >= ?1 AND k14 < ?2";
const char* const kRawSalesSums = "SELECT f6, f5, f8 FROM main.records WHERE k13 >= ?1 AND k13 < ?2";
const char* const kRawReceiptsSums = "SELECT f5, f4, f7 FROM ic.records WHERE k2 >= ?1 AND k2 < ?2";

Figures RawSettlement(RawReader& raw, bool quarterly) {
    const auto codes = RawCodeTable(raw);
    const KeyRange period = quarterly ? Months(3 * kQuarter - 2, 3 * kQuarter) : Months(kMonth, kMonth);
    CodeSums purchases, sales, receipts, ventilation;
    const std::int64_t purchaseVat = RawPass(raw, kRawPurchaseSums, period, codes, false, purchases);
    const std::int64_t salesVat = RawPass(raw, kRawSalesSums, period, codes, false, sales);
    Figures figures{Amount(purchaseVat), Amount(salesVat)};
    if (quarterly) {
        figures << Amount(RawPass(raw, kRawReceiptsSums, period, codes, true, receipts));
    } else {
        // The purchases from January to the end of the period, over which receipts are spread.
        RawPass(raw, kRawPurchaseSums, Months(1, kMonth), codes, false, ventilation);
    }
    RawQuery& balances = raw.Query("SELECT f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13 "
                           "FROM si.records WHERE id = '1'");
    double balance = 0;
    while (balances.Step()) balance += balances.Double(kMonth - 1);
    benchmark::DoNotOptimize(balance);
    return figures;
}

// ---- the deadlines ----------------------------------------------------------------------

Figures ProgramDeadlineList(deadlines::DeadlineSide side, deadlines::PaymentFilter filter,
                            const QString& from, const QString& to) {
    gLastPrintedLine.clear();
    deadlines::PrintDeadlineList(side, filter, {.fromKey = from, .toKey = to, .preview = false});
    return {gLastPrintedLine};
}

// The deadlines due in [from, to] on the due-date index with the party's name; the total.
Figures RawDeadlineList(RawReader& raw, const char* sql, const QString& from, const QString& to) {
    RawQuery& deadlines = raw.Query(sql);
    deadlines.Bind(1, from).Bind(2, to);
    std::int64_t total = 0;
    std::size_t touched = 0;
    while (deadlines.Step()) {
        total += deadlines.Cents(0);
        touched += Touch(deadlines.Text(1)) + Touch(deadlines.Text(2));
    }
    benchmark::DoNotOptimize(touched);
    return {QStringLiteral("Totale importo: ") + Amount(total)};
}

const char* const kRawOpenCustomerDeadlines =
    "SELECT d.f4, coalesce(p.f1, ''), d.f1 || d.f2 || d.f5 || d.f6 || d.f8 "
    "FROM sd.records d LEFT JOIN pc.records p ON p.id = d.f3 "
    "WHERE d.k5 >= ?1 AND d.k5 <= ?2 AND d.f6 = '' ORDER BY d.k5, d.seq";
const char* const kRawSupplierDeadlines =
    "SELECT d.f4, coalesce(p.f1, ''), d.f1 || d.f2 || d.f5 || d.f6 || d.f8 "
    "FROM sf.records d LEFT JOIN pc.records p ON p.id = d.f3 "
    "WHERE d.k5 >= ?1 AND d.k5 <= ?2 ORDER BY d.k5, d.seq";

Figures ProgramStatement() {
    gLastPrintedLine.clear();
    deadlines::PrintPartyDeadlineStatement(
        deadlines::DeadlineSide::Customers, kStatementParty,
        {.fromKey = Months(1, 12).from, .toKey = LastDayKey(12), .preview = false});
    return {gLastPrintedLine};
}

// The party found by its description, then its deadlines on the party and due-date index.
Figures RawStatement(RawReader& raw) {
    RawQuery& party = raw.Query("SELECT id FROM pc.records WHERE k1 = ?1");
    party.Bind(1, QString::fromStdString(isam::FoldKey(kStatementParty.left(30).toStdString())));
    QString code;
    while (party.Step()) code = QString::fromUtf8(party.Text(0).data(), qsizetype(party.Text(0).size()));
    RawQuery& deadlines = raw.Query("SELECT f4, f6, f1 || f2 || f5 || f8 FROM sd.records "
                            "WHERE k7 >= ?1 AND k7 <= ?2 ORDER BY k7, seq");
    deadlines.Bind(1, code + Months(1, 12).from).Bind(2, code + LastDayKey(12));
    std::int64_t balance = 0;
    std::size_t touched = 0;
    while (deadlines.Step()) {
        if (deadlines.Text(1).empty()) balance += deadlines.Cents(0);
        touched += Touch(deadlines.Text(2));
    }
    benchmark::DoNotOptimize(touched);
    return {(balance >= 0 ? QStringLiteral("Totale a debito: ") : QStringLiteral("Totale a credito: ")) +
            Amount(balance >= 0 ? balance : -balance)};
}

// ---- the account card -------------------------------------------------------------------

QString AccountId(const QString& description) {
    return core::store::Find<core::ChartEntryRecord>(core::ChartEntryRecord::kDescriptionIndex,
                                                     description)
        .id;
}

Figures ProgramAccountCard() {
    const KeyRange quarter = Months(1, 3);
    const std::vector<accountreports::AccountCardRow> rows = accountreports::CollectAccountCardRows(
        AccountId(kCardAccount), {.from = quarter.from, .to = LastDayKey(3)});
    accountreports::WriteAccountCard(core::BeginPrint(false), rows,
                                     {.date = core::gToday,
                                      .accountName = kCardAccount,
                                      .companyName = core::store::CompanyInUse().companyName,
                                      .linesPerPage = core::gLinesPerPage});
    core::EndPrint();
    platform::Currency total;
    for (const accountreports::AccountCardRow& row : rows) total += row.amount;
    return {QString::number(rows.size()), Amount(total.RoundHalfUpToCent().Cents())};
}

// The account's rows of the three registers on their account indexes, in the card's order.
Figures RawAccountCard(RawReader& raw) {
    RawQuery& account = raw.Query("SELECT id FROM pc.records WHERE k1 = ?1");
    account.Bind(1, QString::fromStdString(isam::FoldKey(kCardAccount.toStdString())));
    QString id;
    while (account.Step()) id = QString::fromUtf8(account.Text(0).data(), qsizetype(account.Text(0).size()));
    RawQuery& rows = raw.Query(
        "SELECT substr(k, 1, 8) AS day, n, k, s, amount, name, text FROM ("
        " SELECT r.k14 AS k, 0 AS n, r.seq AS s, r.f6 + r.f11 AS amount,"
        "  coalesce(p.f1, '') AS name, r.f2 || r.f4 || r.f3 AS text"
        "  FROM ia.records r LEFT JOIN pc.records p ON p.id = r.f5"
        "  WHERE r.k12 = ?1 AND r.k14 >= ?2 AND r.k14 < ?3"
        " UNION ALL"
        " SELECT r.k13, 1, r.seq, r.f5 + r.f10, coalesce(p.f1, ''), r.f3 || r.f2"
        "  FROM main.records r LEFT JOIN pc.records p ON p.id = r.f4"
        "  WHERE r.k11 = ?1 AND r.k13 >= ?2 AND r.k13 < ?3"
        " UNION ALL"
        " SELECT r.k2, 2, r.seq, r.f4 + r.f8, r.f3, ''"
        "  FROM ic.records r WHERE r.k9 = ?1 AND r.k2 >= ?2 AND r.k2 < ?3"
        ") ORDER BY day, n, k, s");
    const KeyRange quarter = Months(1, 3);
    rows.Bind(1, id).Bind(2, quarter.from).Bind(3, quarter.to);
    std::int64_t count = 0;
    std::int64_t total = 0;
    std::size_t touched = 0;
    while (rows.Step()) {
        ++count;
        total += rows.Cents(4);
        touched += Touch(rows.Text(5)) + Touch(rows.Text(6));
    }
    benchmark::DoNotOptimize(touched);
    return {QString::number(count), Amount(total)};
}

// ---- the VAT communication --------------------------------------------------------------

Figures ProgramVatCommunication() {
    const vatcomm::LoadOptions options{.year = bench::kBenchYear, .excludedCodes = {},
                                       .includeSmall = true};
    Figures figures;
    for (auto load : {&vatcomm::LoadResidentSales, &vatcomm::LoadResidentPurchases,
                      &vatcomm::LoadConsumerSales}) {
        const vatcomm::LoadResult result = load(options);
        if (!result.read) return {QStringLiteral("not read")};
        figures << QString::number(result.rows.size());
    }
    return figures;
}

// The year's lines of a register in document order with the party's numbers, summed by
// document; the documents of at least one euro whose party is of the list's kind counted.
enum class PartyKind { WithVatNumber, TaxCodeOnly };
bool Blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}
QString RawList(RawReader& raw, const char* sql, PartyKind kind) {
    RawQuery& lines = raw.Query(sql);
    lines.Bind(1, bench::kBenchYear);
    std::string document;
    std::int64_t taxable = 0;
    bool counts = false;
    std::int64_t rows = 0;
    const auto close = [&] {
        if (!document.empty() && counts && taxable >= 100) ++rows;
    };
    while (lines.Step()) {
        if (lines.Text(0) != document) {
            close();
            document = lines.Text(0);
            taxable = 0;
        }
        taxable += lines.Cents(1);
        // The document's last line names its party.
        const bool hasVat = !Blank(lines.Text(2));
        const bool known = !lines.Text(4).empty();
        counts = known && (kind == PartyKind::WithVatNumber ? hasVat : !hasVat && !Blank(lines.Text(3)));
    }
    close();
    return QString::number(rows);
}

const char* const kRawSalesList =
    "SELECT r.k2, r.f5, coalesce(p.f7, ''), coalesce(p.f8, ''), coalesce(p.id, ''), r.f8, r.f6, p.f1 "
    "FROM main.records r LEFT JOIN pc.records p ON p.id = r.f4 "
    "WHERE substr(r.f9, 7, 4) = ?1 ORDER BY r.k2, r.seq";
const char* const kRawPurchaseList =
    "SELECT r.k2, r.f6, coalesce(p.f7, ''), coalesce(p.f8, ''), coalesce(p.id, ''), r.f9, r.f7, p.f1, r.f3 "
    "FROM ia.records r LEFT JOIN pc.records p ON p.id = r.f5 "
    "WHERE substr(r.f10, 7, 4) = ?1 ORDER BY r.k2, r.seq";

Figures RawVatCommunication(RawReader& raw) {
    return {RawList(raw, kRawSalesList, PartyKind::WithVatNumber),
            RawList(raw, kRawPurchaseList, PartyKind::WithVatNumber),
            RawList(raw, kRawSalesList, PartyKind::TaxCodeOnly)};
}

// ---- the index rebuild ------------------------------------------------------------------

Figures ProgramIndexRebuild() {
    const maintenance::RebuildOutcome outcome =
        maintenance::RebuildIndexes(*maintenance::MakeIndexRebuilder(), false);
    if (outcome.errors != 0) return {QStringLiteral("errors: ") + outcome.lines.join(QLatin1Char(';'))};
    return {QString::number(outcome.lines.size())};
}

// Each archive of the rebuild list copied by VACUUM INTO, and the copy checked once.
Figures RawIndexRebuild(const Year& year) {
    const QString target = year.dir + QStringLiteral("vacuum-copy.ISD");
    int archives = 0;
    for (const maintenance::RebuildListEntry& entry : maintenance::kRebuildList) {
        const QString data = maintenance::ArchiveOfDataFile(maintenance::RebuildFileName(entry)) +
                             QStringLiteral(".ISD");
        if (!QFile::exists(data)) continue;
        QFile::remove(target);
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(data.toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                            isam::detail::CountingVfs()) != SQLITE_OK)
            bench::RawFailure(db, "open");
        const std::string vacuum = "VACUUM INTO '" + target.toStdString() + "'";
        if (sqlite3_exec(db, vacuum.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            bench::RawFailure(db, "VACUUM INTO");
        sqlite3_close_v2(db);
        if (sqlite3_open_v2(target.toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                            isam::detail::CountingVfs()) != SQLITE_OK)
            bench::RawFailure(db, "open the copy");
        RawQuery check(db, "PRAGMA integrity_check");
        bool ok = false;
        while (check.Step()) ok = check.Text(0) == "ok";
        if (!ok) bench::RawFailure(db, "integrity_check");
        sqlite3_close_v2(db);
        ++archives;
    }
    QFile::remove(target);
    return {QString::number(archives)};
}

// ---- the benchmarks ---------------------------------------------------------------------

struct Report {
    const char* name;
    std::function<Figures()> program;
    std::function<Figures(Year&)> raw;
    bool replacesFiles = false;  // the program swaps the archive files (the rebuild)
};

const Report kReports[] = {
    {"SalesRegisterMonth", [] { return ProgramRegister(&vatregisters::BuildSalesRegister, true); },
     [](Year& y) { return RawRegister(*y.raw, kRawSalesRegister, true); }},
    {"PurchaseRegisterMonth",
     [] { return ProgramRegister(&vatregisters::BuildPurchaseRegister, true); },
     [](Year& y) { return RawRegister(*y.raw, kRawPurchaseRegister, true); }},
    {"ReceiptsRegisterMonth",
     [] { return ProgramRegister(&vatregisters::BuildReceiptsRegister, false); },
     [](Year& y) { return RawRegister(*y.raw, kRawReceiptsRegister, false); }},
    {"SettlementMonth", [] { return ProgramSettlement(false); },
     [](Year& y) { return RawSettlement(*y.raw, false); }},
    {"SettlementQuarter", [] { return ProgramSettlement(true); },
     [](Year& y) { return RawSettlement(*y.raw, true); }},
    {"OpenDeadlinesMonth",
     [] {
         return ProgramDeadlineList(deadlines::DeadlineSide::Customers,
                                    deadlines::PaymentFilter::Open, Months(kMonth, kMonth).from,
                                    LastDayKey(kMonth));
     },
     [](Year& y) {
         return RawDeadlineList(*y.raw, kRawOpenCustomerDeadlines, Months(kMonth, kMonth).from,
                                LastDayKey(kMonth));
     }},
    {"DeadlineListQuarter",
     [] {
         return ProgramDeadlineList(deadlines::DeadlineSide::Suppliers,
                                    deadlines::PaymentFilter::All,
                                    Months(3 * kQuarter - 2, 3 * kQuarter).from,
                                    LastDayKey(3 * kQuarter));
     },
     [](Year& y) {
         return RawDeadlineList(*y.raw, kRawSupplierDeadlines,
                                Months(3 * kQuarter - 2, 3 * kQuarter).from, LastDayKey(3 * kQuarter));
     }},
    {"PartyStatement", [] { return ProgramStatement(); }, [](Year& y) { return RawStatement(*y.raw); }},
    {"AccountCard", [] { return ProgramAccountCard(); }, [](Year& y) { return RawAccountCard(*y.raw); }},
    {"VatCommunication", [] { return ProgramVatCommunication(); },
     [](Year& y) { return RawVatCommunication(*y.raw); }},
    {"IndexRebuild", [] { return ProgramIndexRebuild(); }, [](Year& y) { return RawIndexRebuild(y); },
     true},
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One run of each side, the program timed by the benchmark and both by the clock, in turns:
// the program first on even runs, raw SQLite first on odd ones.
void RunReport(benchmark::State& state, const Report& report, int documents) {
    Year& year = gYears.Use(documents);
    double programSeconds = 0;
    double rawSeconds = 0;
    std::uint64_t programTransactions = 0;
    std::uint64_t rawTransactions = 0;
    std::int64_t runs = 0;
    Figures programFigures;
    Figures rawFigures;
    const auto runRaw = [&] {
        state.PauseTiming();
        isam::testing::StartReadTransactionCount();
        const auto start = std::chrono::steady_clock::now();
        rawFigures = report.raw(year);
        rawSeconds += Seconds(std::chrono::steady_clock::now() - start);
        isam::testing::StopReadTransactionCount();
        rawTransactions += isam::testing::ReadTransactionCount();
        state.ResumeTiming();
    };
    for (auto _ : state) {
        const bool rawFirst = runs % 2 == 1;
        if (rawFirst) runRaw();
        isam::testing::StartReadTransactionCount();
        const auto start = std::chrono::steady_clock::now();
        programFigures = report.program();
        programSeconds += Seconds(std::chrono::steady_clock::now() - start);
        isam::testing::StopReadTransactionCount();
        programTransactions += isam::testing::ReadTransactionCount();
        if (!rawFirst) runRaw();
        ++runs;
        if (programFigures != rawFigures) {
            const QString text = QStringLiteral("the program found ") + programFigures.join(QLatin1Char(' ')) +
                                 QStringLiteral(", raw SQLite ") + rawFigures.join(QLatin1Char(' '));
            state.SkipWithError(qPrintable(text));
            break;
        }
    }
    if (runs == 0) return;
    state.counters["ratio_to_raw"] = programSeconds / rawSeconds;
    state.counters["read_transactions"] = double(programTransactions) / double(runs);
    state.counters["raw_read_transactions"] = double(rawTransactions) / double(runs);
    state.counters["raw_ms"] = rawSeconds * 1000 / double(runs);
    // Raw SQLite's connection goes on with the files the rebuild put in place of its own.
    if (report.replacesFiles)
        year.raw = std::make_unique<RawReader>(year.dir, bench::kBenchYear, core::gCompanyCode);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    core::gToday = QStringLiteral("31/12/") + bench::kBenchYear;
    platform::SetPrintTarget([](const platform::PrintDocument& document, const QString&) {
        if (!document.pages.empty() && !document.pages.back().lines.empty())
            gLastPrintedLine = document.pages.back().lines.back().text;
        return true;
    });
    for (int documents : kSizes) {
        for (const Report& report : kReports) {
            const std::string name = std::string("Report_") + report.name + "/" + std::to_string(documents);
            benchmark::RegisterBenchmark(name.c_str(), [&report, documents](benchmark::State& state) {
                RunReport(state, report, documents);
            })->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gYears.Close();
    platform::SetPrintTarget(nullptr);
    return 0;
}
