// The reports of a company's year beside raw SQLite doing the same essential read, on a year
// of 10,000 and of 100,000 documents built through the program's own saves
// (company_year_builder.h). Each benchmark Report_<Name>/<documents> runs the report's model
// as its window would, without preview and with the printer dropping what it is handed (no
// PDF), and, interleaved with it in the same loop, raw SQLite's read of what the report
// prints (raw_reader.h). The raw side is the physical limit the program is measured against,
// written as a careful engineer writes it:
//   - one read-only connection with every archive attached, its statements prepared once, and
//     one read transaction a report;
//   - only the columns the report prints, on the report's range of its index, in the order
//     the index gives (no sort the program does not do: the account card's three registers
//     are merged as they are stepped, as the program merges its three runs);
//   - each party's name and numbers and each VAT code read once per report, into a map;
//   - no text made per line: amounts summed in cents.
// Each raw side works out the report's totals, and a run whose totals (to the cent) or counts
// differ from what the program printed or built stops with an error: both sides did the same
// work. The time shown is the program's; the counters:
//   ratio_to_raw           the program's time over raw SQLite's, without what no user waits
//                          for (gNotWaitedSeconds: the read-back and a product's release)
//   read_transactions      the transactions the program opens per run (shared locks taken,
//                          isam/sync_count.h): on a shared folder each is a round trip
//   raw_read_transactions  the same for raw SQLite
//   raw_ms                 raw SQLite's time per run
//   release_ms             the release of what the report made, per run (left out of the ratio)
//   peak_mb                the process's peak memory so far, MB (ru_maxrss)
//
// Report_<Name>/<documents> runs warm: the archives' connections as the last run left them
// (the program keeps the connections of archives it closed, isam/warm_connections.h; raw
// SQLite keeps its one connection). ReportAfterPrint_<Name>/<documents> runs warm as well,
// after a message window and the sales register's print to the PDF printer before its first
// (untimed) run: as in a working session, where the toolkit's painting has run before any
// report and left the processor's state behind (core/vector_state.h). ReportCold_<Name>/<documents>
// runs cold: before each run the company's session is closed and opened again, no connection is
// kept, and raw SQLite opens a new connection: both sides start with empty page caches and
// unprepared statements (the files themselves stay in the system's cache).
//
// Two benchmarks time the whole path a user waits on:
//   SalesRegisterPrint       the month's sales register built and written through the print
//                            control to the program's own PDF printer (a PDF file written)
//   VatCommunicationWindow   the communication window's three lists loaded with their buttons,
//                            the lists' views filled (the window made before the timing)
//
//   bash scripts/build --target report_bench
//   build/bin/report_bench                                  # both sizes, every report
//   build/bin/report_bench --benchmark_filter='/10000$'     # the small year only
//   build/bin/report_bench --program_only --benchmark_filter='^Report_.*/100000$'
//       --benchmark_min_time=0.001    # every report once, the program alone: peak_mb is the
//                                     # memory of a session that ran each report once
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
#include <sys/resource.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "account_reports/account_card.h"
#include "accounts/chart_access.h"
#include "company_session.h"
#include "company_year_builder.h"
#include "core/store/archive_files.h"
#include "core/store/session_records.h"
#include "core/utf8_text.h"
#include "core/windows/message_window.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_runtime.h"
#include "deadlines/deadline_reports.h"
#include "deadlines/windows/deadline_print_window.h"
#include "isam/isam.h"
#include "isam/sync_count.h"
#include "isam/warm_connections.h"
#include "maintenance/index_rebuild.h"
#include "page_faults.h"
#include "platform/amounts.h"
#include "platform/currency.h"
#include "platform/printers.h"
#include "raw_reader.h"
#include "vat_communication/register_loaders.h"
#include "vat_communication/windows/communication_window.h"
#include "vat_communication/windows/transaction_list_view.h"
#include "vat_registers/purchase_register.h"
#include "vat_registers/receipts_register.h"
#include "vat_registers/sales_register.h"
#include "vat_registers/windows/register_print.h"
#include "vat_settlement/settlement_computation.h"

namespace {

using bench::RawQuery;
using bench::RawReader;
using bench::RawTransaction;

constexpr int kSizes[] = {10000, 100000};
constexpr int kMonth = 6;
constexpr int kQuarter = 2;
const QString kCardAccount = QStringLiteral("Ricavi vendite");
const QString kStatementParty = bench::CustomerName(1);

// What a run found, compared between the program and raw SQLite (empty: not compared).
using Figures = QStringList;

// The last line of the last document handed to the printer: a deadline report's total.
QString gLastPrintedLine;

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The time of the program's run that no user waits for, taken off the program's time in
// `ratio_to_raw` (the benchmark's own time column still holds it):
//   - the benchmark's read-back of what the program made, which only checks the totals;
//   - the release of what a report made that outlives it: a register's model, a load's rows,
//     the card's rows. The windows make them under the wait cursor and release them after it
//     (a register's model once its print or preview is done, the card's rows once printed; a
//     load's rows are kept in the list).
double gNotWaitedSeconds = 0;
double gReleaseSeconds = 0;  // of the releases alone

// --program_only: raw SQLite is left out (no connection, no read, no comparison), so that
// peak_mb is the program's own memory.
bool gProgramOnly = false;

template <class Read>
auto ReadBack(Read read) {
    const auto start = std::chrono::steady_clock::now();
    auto figures = read();
    gNotWaitedSeconds += Seconds(std::chrono::steady_clock::now() - start);
    return figures;
}

template <class Product>
void Release(Product& product) {
    const auto start = std::chrono::steady_clock::now();
    { const Product released = std::move(product); }
    const double seconds = Seconds(std::chrono::steady_clock::now() - start);
    gNotWaitedSeconds += seconds;
    gReleaseSeconds += seconds;
}

// The printer of the benchmarks: the program's own PDF printer, chosen as a user chooses it;
// it keeps the last line of what it is handed, and drops it.
void DropPrintedDocuments() {
    platform::SetCurrentPrinter(platform::PdfPrinterName());
    platform::SetPrintTarget([](const platform::PrintDocument& document, const QString&) {
        if (!document.pages.empty() && !document.pages.back().lines.empty()) {
            const platform::PrintPage& page = document.pages.back();
            gLastPrintedLine = page.Text(page.lines.back()).toString();
        }
        return true;
    });
}

// One built year, copied into a working folder, with raw SQLite's connection on it.
struct Year {
    explicit Year(int documents) {
        const std::filesystem::path built = bench::BuiltCompanyYear(documents).toStdString();
        std::filesystem::copy(built, work.path().toStdString(),
                              std::filesystem::copy_options::recursive);
        dir = work.path() + QStringLiteral("/");
    }
    void OpenRaw() {
        raw = std::make_unique<RawReader>(dir, bench::kBenchYear, core::gCompanyCode);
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
            core::store::CreateBankCashArchives();
            core::store::EnsureAssetFiles();
            if (!gProgramOnly) year->OpenRaw();
            current_ = documents;
        }
        return *years_[documents];
    }
    // The session closed with no connection kept warm, and opened again; raw SQLite's
    // connection closed (the cold run opens its own).
    void Reopen(Year& year) {
        session_.reset();
        year.raw.reset();
        const QStringList files = QDir(year.dir).entryList({QStringLiteral("*.ISD")}, QDir::Files);
        for (const QString& file : files) isam::detail::DropWarm((year.dir + file).toStdString());
        if (isam::detail::WarmCount() != 0) {
            std::fprintf(stderr, "a connection is still kept warm\n");
            std::abort();
        }
        session_.emplace(year.dir, bench::kBenchYear);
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

// ---- keys, maps and small helpers -------------------------------------------------------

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

// std::string keys looked up by std::string_view (a standard map with a transparent hash).
using core::TextMap;

// The VAT code table, read once per report: each code with its rate, non-deductible part and
// description, and the sums of the lines of each code.
struct RawCode {
    double rate = 0;
    int nonDeductible = 0;
    std::string description;
    std::int64_t taxable = 0;
    std::int64_t vat = 0;
    bool used = false;
    bool Normal() const { return rate != 0 && nonDeductible == 0; }
    bool NonDeductible() const { return rate != 0 && nonDeductible > 0; }
    bool Exempt() const { return rate == 0; }
};
class RawCodes {
public:
    explicit RawCodes(RawReader& raw) {
        RawQuery& codes = raw.Query("SELECT f1, f2, f3, f5 FROM civa.records ORDER BY k1");
        while (codes.Step()) {
            if (codes.Text(0).empty()) continue;
            order_.push_back(std::string(codes.Text(0)));
            byCode_[order_.back()] = {codes.Double(1), int(codes.Double(2)),
                                      std::string(codes.Text(3))};
        }
    }
    // The code of a line, null when the table lacks it.
    RawCode* Find(std::string_view code) {
        const auto found = byCode_.find(code);
        return found == byCode_.end() ? nullptr : &found->second;
    }
    // Visits the codes with lines, in the table's order.
    template <class Visit>
    void ForEachUsed(Visit visit) const {
        for (const std::string& code : order_) {
            const RawCode& c = byCode_.at(code);
            if (c.used) visit(c);
        }
    }

private:
    std::vector<std::string> order_;
    TextMap<RawCode> byCode_;
};

// Each party's name, read once per report.
class RawNames {
public:
    explicit RawNames(RawReader& raw)
        : query_(raw.Query("SELECT f1 FROM pc.records WHERE id = ?1")) {}
    const std::string& Name(std::string_view id) {
        const auto found = names_.find(id);
        if (found != names_.end()) return found->second;
        query_.Bind(1, id);
        std::string name;
        if (query_.Step()) {
            name = query_.Text(0);
            query_.Reset();
        }
        return names_.emplace(std::string(id), std::move(name)).first->second;
    }

private:
    RawQuery& query_;
    TextMap<std::string> names_;
};

// Touches a text column so that the read is not optimised away.
std::size_t Touch(std::string_view text) { return text.size(); }

QString Amount(std::int64_t cents) { return platform::FormatAmount(double(cents) / 100.0); }

// Amounts in cents, zeros left out, in ascending order: the totals a report printed, compared
// whatever their order on the page.
QString AmountList(std::vector<std::int64_t> cents) {
    std::erase(cents, 0);
    std::sort(cents.begin(), cents.end());
    QStringList texts;
    for (std::int64_t c : cents) texts << QString::number(c);
    return texts.join(QLatin1Char(' '));
}

// The amounts ("1.234,56", "-7,00") in a printed line, in cents: from left to right, each
// digit followed by digits and points, a comma and two digits, with the minus before it (what
// the pattern -?\d[\d.]*,\d\d matches), read character by character: a pattern's match
// would cost a register of few lines a seventh of the time its check adds to the program's.
void PrintedAmounts(const QString& line, std::vector<std::int64_t>& cents) {
    const qsizetype size = line.size();
    const auto digit = [&](qsizetype i) {
        if (i >= size) return false;
        const char16_t c = line.at(i).unicode();
        return (c >= u'0' && c <= u'9') || (c >= 0x80 && QChar::isDigit(c));
    };
    qsizetype start = 0;
    while (start < size) {
        const qsizetype first = line.at(start) == u'-' ? start + 1 : start;
        if (!digit(first)) {
            ++start;
            continue;
        }
        qsizetype end = first + 1;  // past the digits and points that follow the first digit
        while (digit(end) || (end < size && line.at(end) == u'.')) ++end;
        if (end >= size || line.at(end) != u',' || !digit(end + 1) || !digit(end + 2)) {
            start = end;  // no amount starts within the run either: it ends at the same place
            continue;
        }
        QString text = line.mid(start, end + 3 - start);
        text.remove(QLatin1Char('.')).remove(QLatin1Char(','));
        cents.push_back(text.toLongLong());
        start = end + 3;
    }
}

// ---- the registers ----------------------------------------------------------------------

enum class RegisterKind { Sales, Purchases, Receipts };

// The documents numbered and the amounts printed from the list's closing "Totale:" line on:
// the total outside VAT, the totals by code and the grand totals. The closing line is looked
// for from the end, so that finding it costs the few summary lines, not the list.
Figures ProgramRegisterFigures(const vat_registers::RegisterPrintModel& model, bool numbered) {
    if (!model.registerRead || model.pages.empty()) return {QStringLiteral("not read")};
    std::vector<std::int64_t> cents;
    const auto text = [&model](std::size_t page, std::ptrdiff_t line) {
        const platform::TextPage& lines = model.pages[page];
        return lines.Text(lines.lines[static_cast<std::size_t>(line)]);
    };
    const auto size = [&model](std::size_t page) {
        return static_cast<std::ptrdiff_t>(model.pages[page].lines.size());
    };
    std::size_t page = model.pages.size();
    std::ptrdiff_t line = -1;
    while (line < 0 && page-- > 0) {
        for (line = size(page) - 1; line >= 0; --line)
            if (text(page, line).trimmed().startsWith(QLatin1String("Totale:"))) break;
    }
    if (line < 0) return {QStringLiteral("no total")};
    for (; page < model.pages.size(); ++page, line = 0) {
        for (; line < size(page); ++line) PrintedAmounts(text(page, line).toString(), cents);
    }
    Figures figures{AmountList(std::move(cents))};
    if (numbered) figures << QString::number(model.lastSequenceNumber);
    return figures;
}

Figures ProgramRegister(
    vat_registers::RegisterPrintModel (*build)(const vat_registers::RegisterPrintOptions&),
    bool numbered) {
    vat_registers::RegisterPrintOptions options;
    options.month = kMonth;
    vat_registers::RegisterPrintModel model = build(options);
    Figures figures = ReadBack([&] { return ProgramRegisterFigures(model, numbered); });
    Release(model);
    return figures;
}

// What a register's raw read selects, in this order: the document's number (protocol,
// invoice number; none for receipts), the party, the line's own description, the taxable
// amount, the code, the VAT, the amount outside VAT, then the other printed texts.
struct RawRegisterRead {
    const char* sql;
    bool numbered;
    int otherTexts;
};
constexpr int kNumber = 0, kParty = 1, kDescription = 2, kTaxable = 3, kCode = 4, kVat = 5,
              kOutside = 6, kFirstOtherText = 7;
const RawRegisterRead kRawSales{
    "SELECT f2, f4, f12, f5, f6, f8, f10, f3, f7, f9 FROM main.records "
    "WHERE k13 >= ?1 AND k13 < ?2 ORDER BY k13",
    true, 3};
const RawRegisterRead kRawPurchases{
    "SELECT f2, f5, f13, f6, f7, f9, f11, f3, f4, f8, f10 FROM ia.records "
    "WHERE k14 >= ?1 AND k14 < ?2 ORDER BY k14",
    true, 4};
const RawRegisterRead kRawReceipts{
    "SELECT '', '', f3, f4, f5, f7, f8, f2, f6 FROM ic.records "
    "WHERE k2 >= ?1 AND k2 < ?2 ORDER BY k2",
    false, 2};

// The totals a register prints, from the sums by code: sales and receipts a line per code and
// the grand totals (receipts with taxable plus VAT), purchases a block of the normal codes,
// one of the non-deductible ones and one of the exempt taxable amounts.
std::vector<std::int64_t> RegisterTotals(RegisterKind kind, const RawCodes& codes) {
    std::vector<std::int64_t> cents;
    if (kind == RegisterKind::Purchases) {
        for (bool (RawCode::*block)() const : {&RawCode::Normal, &RawCode::NonDeductible}) {
            std::int64_t taxable = 0, vat = 0;
            codes.ForEachUsed([&](const RawCode& c) {
                if (!(c.*block)()) return;
                cents.insert(cents.end(), {c.taxable, c.vat});
                taxable += c.taxable;
                vat += c.vat;
            });
            cents.insert(cents.end(), {taxable, vat});
        }
        std::int64_t exempt = 0;
        codes.ForEachUsed([&](const RawCode& c) {
            if (!c.Exempt()) return;
            cents.push_back(c.taxable);
            exempt += c.taxable;
        });
        cents.push_back(exempt);
        return cents;
    }
    std::int64_t taxable = 0, vat = 0;
    codes.ForEachUsed([&](const RawCode& c) {
        cents.insert(cents.end(), {c.taxable, c.vat});
        if (kind == RegisterKind::Receipts) cents.push_back(c.taxable + c.vat);
        taxable += c.taxable;
        vat += c.vat;
    });
    cents.insert(cents.end(), {taxable, vat});
    if (kind == RegisterKind::Receipts) cents.push_back(taxable + vat);
    return cents;
}

// The month's lines on the register's date index: each party's name from the map (the line's
// own description for a line without one), each code's description from the table, the
// documents counted, the amounts summed by code.
Figures RawRegister(RawReader& raw, RegisterKind kind) {
    const RawRegisterRead& read = kind == RegisterKind::Sales       ? kRawSales
                                  : kind == RegisterKind::Purchases ? kRawPurchases
                                                                    : kRawReceipts;
    RawTransaction transaction(raw);
    RawCodes codes(raw);
    RawNames names(raw);
    RawQuery& lines = raw.Query(read.sql);
    const KeyRange month = Months(kMonth, kMonth);
    lines.Bind(1, month.from).Bind(2, month.to);
    std::string lastDocument;
    std::int64_t documents = 0;
    std::int64_t outside = 0;
    std::size_t touched = 0;
    while (lines.Step()) {
        if (read.numbered && lines.Text(kNumber) != lastDocument) {
            lastDocument = lines.Text(kNumber);
            ++documents;
        }
        const std::string_view party = lines.Text(kParty);
        touched += Touch(party.empty() ? lines.Text(kDescription) : names.Name(party));
        const std::int64_t taxable = lines.Cents(kTaxable);
        const std::int64_t vat = lines.Cents(kVat);
        outside += lines.Cents(kOutside);
        if (RawCode* code = codes.Find(lines.Text(kCode))) {
            code->taxable += taxable;
            code->vat += vat;
            code->used = true;
            touched += Touch(code->description);
        }
        for (int c = 0; c < read.otherTexts; ++c) touched += Touch(lines.Text(kFirstOtherText + c));
    }
    benchmark::DoNotOptimize(touched);
    std::vector<std::int64_t> totals = RegisterTotals(kind, codes);
    totals.push_back(outside);
    Figures figures{AmountList(std::move(totals))};
    if (read.numbered) figures << QString::number(documents);
    return figures;
}

// ---- the register's print to the PDF printer --------------------------------------------

// The PDF printer writes into the data directory's "Temp".
QString gPdfFolder;

Figures ProgramRegisterPrint() {
    vat_registers::RegisterPrintOptions options;
    options.month = kMonth;
    const vat_registers::RegisterPrintModel model = vat_registers::BuildSalesRegister(options);
    platform::SetPrintTarget(nullptr);
    platform::SetCurrentPrinter(platform::PdfPrinterName());
    // The user's OK on "Il documento è stato salvato nel file ...", and on nothing else.
    bool saved = false;
    const core::runtime::ModalHandler previous =
        core::runtime::SetModalHandler([&](QDialog& dialog) {
            auto* message = qobject_cast<core::MESSAGG*>(&dialog);
            if (message == nullptr ||
                !core::gMessageText.startsWith(QStringLiteral("Il documento è stato salvato"))) {
                std::fprintf(stderr, "a window was shown during the print: %s\n",
                             qPrintable(core::gMessageText));
                std::abort();
            }
            saved = true;
            message->command1->click();
        });
    vat_registers::PrintRegister(model, options, nullptr);
    core::runtime::SetModalHandler(previous);
    DropPrintedDocuments();
    Figures figures = ReadBack([&] { return ProgramRegisterFigures(model, true); });
    if (!saved || QDir(gPdfFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files).size() != 1)
        figures << QStringLiteral("no PDF written");
    return figures;
}

// The PDF written before taken away, outside the timing.
void TidyPdfFolder(Year& year) {
    gPdfFolder = year.dir + QStringLiteral("Temp");
    QDir().mkpath(gPdfFolder);
    QDir folder(gPdfFolder);
    for (const QString& pdf : folder.entryList({QStringLiteral("*.pdf")}, QDir::Files))
        folder.remove(pdf);
}

// ---- the settlement ---------------------------------------------------------------------

vat_settlement::SettlementInputs SettlementOf(bool quarterly) {
    vat_settlement::SettlementInputs inputs;
    inputs.period.quarterly = quarterly;
    inputs.period.month = kMonth;
    inputs.period.quarter = kQuarter;
    inputs.ventilation = !quarterly;
    inputs.receiptsAmount = quarterly ? 0 : 50000;
    return inputs;
}

Figures ProgramSettlement(bool quarterly) {
    const vat_settlement::SettlementResult result = vat_settlement::ComputeVatSettlement(
        SettlementOf(quarterly), vat_settlement::SettlementMode::Periodic);
    if (result.archiveError) return {QStringLiteral("archive error")};
    Figures figures{Amount(result.purchaseVatTotal.Cents()), Amount(result.salesVatTotal.Cents())};
    if (quarterly) figures << Amount(result.receiptsVatTotal.Cents());
    return figures;
}

// Sums of taxable amount and VAT by code.
struct CodeSum {
    std::int64_t taxable = 0;
    std::int64_t vat = 0;
};
using CodeSums = TextMap<CodeSum>;

// The VAT of the normal codes of `sums` (of every code with `everyCode`).
std::int64_t SettledVat(const CodeSums& sums, RawCodes& codes, bool everyCode) {
    std::int64_t vat = 0;
    for (const auto& [code, sum] : sums) {
        const RawCode* c = codes.Find(code);
        if (everyCode || (c != nullptr && c->Normal())) vat += sum.vat;
    }
    return vat;
}

// The period's lines of a register summed by code.
void RawSums(RawReader& raw, const char* sql, const KeyRange& range, CodeSums& sums) {
    RawQuery& lines = raw.Query(sql);
    lines.Bind(1, range.from).Bind(2, range.to);
    while (lines.Step()) {
        CodeSum& sum = sums[std::string(lines.Text(0))];
        sum.taxable += lines.Cents(1);
        sum.vat += lines.Cents(2);
    }
}

const char* const kRawSalesSums =
    "SELECT f6, f5, f8 FROM main.records WHERE k13 >= ?1 AND k13 < ?2";
const char* const kRawReceiptsSums = "SELECT f5, f4, f7 FROM ic.records WHERE k2 >= ?1 AND k2 < ?2";

Figures RawSettlement(RawReader& raw, bool quarterly) {
    RawTransaction transaction(raw);
    RawCodes codes(raw);
    const KeyRange period =
        quarterly ? Months(3 * kQuarter - 2, 3 * kQuarter) : Months(kMonth, kMonth);
    // The purchases read once: from January with the ventilation of receipts, which spreads
    // them over the purchases of the year to the period's end, else the period's own.
    CodeSums purchases, sales, receipts, ventilation;
    RawQuery& purchaseLines =
        raw.Query("SELECT f7, f6, f9, k14 >= ?3 FROM ia.records WHERE k14 >= ?1 AND k14 < ?2");
    purchaseLines.Bind(1, quarterly ? period.from : Months(1, kMonth).from)
        .Bind(2, period.to)
        .Bind(3, period.from);
    while (purchaseLines.Step()) {
        const std::int64_t taxable = purchaseLines.Cents(1);
        const std::int64_t vat = purchaseLines.Cents(2);
        const std::string_view code = purchaseLines.Text(0);
        if (!quarterly) {
            CodeSum& sum = ventilation[std::string(code)];
            sum.taxable += taxable;
            sum.vat += vat;
        }
        if (purchaseLines.Double(3) != 0) {
            CodeSum& sum = purchases[std::string(code)];
            sum.taxable += taxable;
            sum.vat += vat;
        }
    }
    RawSums(raw, kRawSalesSums, period, sales);
    Figures figures{Amount(SettledVat(purchases, codes, false)),
                    Amount(SettledVat(sales, codes, false))};
    if (quarterly) {
        RawSums(raw, kRawReceiptsSums, period, receipts);
        figures << Amount(SettledVat(receipts, codes, true));
    }
    benchmark::DoNotOptimize(ventilation.size());
    RawQuery& balances = raw.Query("SELECT f6 FROM si.records WHERE id = '1'");
    double balance = 0;
    while (balances.Step()) balance += balances.Double(0);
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

// The deadlines due in [from, to] on the due-date index, each party's name from the map; the
// total.
Figures RawDeadlineList(RawReader& raw, const char* sql, const QString& from, const QString& to) {
    RawTransaction transaction(raw);
    RawNames names(raw);
    RawQuery& deadlines = raw.Query(sql);
    deadlines.Bind(1, from).Bind(2, to);
    std::int64_t total = 0;
    std::size_t touched = 0;
    while (deadlines.Step()) {
        total += deadlines.Cents(0);
        touched += Touch(names.Name(deadlines.Text(1)));
        for (int c = 2; c < 7; ++c) touched += Touch(deadlines.Text(c));
    }
    benchmark::DoNotOptimize(touched);
    return {QStringLiteral("Totale importo: ") + Amount(total)};
}

// Amount, party, then the document's number and date, the due date, the payment date, the kind.
const char* const kRawOpenCustomerDeadlines =
    "SELECT f4, f3, f1, f2, f5, f6, f8 FROM sd.records "
    "WHERE k5 >= ?1 AND k5 <= ?2 AND f6 = '' ORDER BY k5";
const char* const kRawSupplierDeadlines =
    "SELECT f4, f3, f1, f2, f5, f6, f8 FROM sf.records WHERE k5 >= ?1 AND k5 <= ?2 ORDER BY k5";

Figures ProgramStatement() {
    gLastPrintedLine.clear();
    deadlines::PrintPartyDeadlineStatement(
        deadlines::DeadlineSide::Customers, kStatementParty,
        {.fromKey = Months(1, 12).from, .toKey = LastDayKey(12), .preview = false});
    return {gLastPrintedLine};
}

// The party found by its description, then its deadlines on the party and due-date index.
Figures RawStatement(RawReader& raw) {
    RawTransaction transaction(raw);
    RawQuery& party = raw.Query("SELECT id FROM pc.records WHERE k1 = ?1");
    party.Bind(1, QString::fromStdString(isam::FoldKey(kStatementParty.left(30).toStdString())));
    std::string code;
    while (party.Step()) code = party.Text(0);
    RawQuery& deadlines = raw.Query(
        "SELECT f4, f6, f1, f2, f5, f8 FROM sd.records "
        "WHERE k7 >= ?1 AND k7 <= ?2 ORDER BY k7");
    deadlines.Bind(1, code + Months(1, 12).from.toStdString())
        .Bind(2, code + LastDayKey(12).toStdString());
    std::int64_t balance = 0;
    std::size_t touched = 0;
    while (deadlines.Step()) {
        if (deadlines.Text(1).empty()) balance += deadlines.Cents(0);
        for (int c = 2; c < 6; ++c) touched += Touch(deadlines.Text(c));
    }
    benchmark::DoNotOptimize(touched);
    return {(balance >= 0 ? QStringLiteral("Totale a debito: ")
                          : QStringLiteral("Totale a credito: ")) +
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
    account_reports::AccountCardRows rows = account_reports::CollectAccountCardRows(
        AccountId(kCardAccount), {.from = quarter.from, .last = LastDayKey(3)});
    account_reports::WriteAccountCard(core::BeginPrint(false), rows,
                                      {.date = core::gToday,
                                       .accountName = kCardAccount,
                                       .companyName = core::store::CompanyInUse().companyName,
                                       .linesPerPage = core::gLinesPerPage});
    core::EndPrint(core::ReportWatch());
    Figures figures = ReadBack([&] {
        platform::Currency total;
        for (const account_reports::AccountCardRow& row : rows) total += row.amount;
        return Figures{QString::number(rows.size()), Amount(total.RoundHalfUpToCent().Cents())};
    });
    Release(rows);
    return figures;
}

// The account's lines of a register in the period, on its date index (the account tested on
// the row: `+` keeps SQLite on the date index, whose order is the card's): the date index key,
// the party, the line's description, the taxable amount and the amount outside VAT, then the
// other printed texts (protocol, the document's date and number).
struct RawCardRead {
    const char* sql;
    int otherTexts;
};
const RawCardRead kRawCardReads[] = {
    {"SELECT k14, f5, f13, f6, f11, f2, f4, f3 FROM ia.records "
     "WHERE k14 >= ?2 AND k14 < ?3 AND +k12 = ?1 ORDER BY k14",
     3},
    {"SELECT k13, f4, f12, f5, f10, f3, f2 FROM main.records "
     "WHERE k13 >= ?2 AND k13 < ?3 AND +k11 = ?1 ORDER BY k13",
     2},
    {"SELECT k2, '', f3, f4, f8 FROM ic.records "
     "WHERE k2 >= ?2 AND k2 < ?3 AND +k9 = ?1 ORDER BY k2",
     0},
};

// The three registers stepped together and merged by date as they are stepped (purchases
// first, then sales, then receipts on the same day, as the card merges them).
Figures RawAccountCard(RawReader& raw) {
    RawTransaction transaction(raw);
    RawNames names(raw);
    RawQuery& account = raw.Query("SELECT id FROM pc.records WHERE k1 = ?1");
    account.Bind(1, QString::fromStdString(isam::FoldKey(kCardAccount.toStdString())));
    std::string id;
    while (account.Step()) id = account.Text(0);
    const KeyRange quarter = Months(1, 3);
    std::array<RawQuery*, 3> reads{};
    std::array<bool, 3> live{};
    for (std::size_t r = 0; r < reads.size(); ++r) {
        reads[r] = &raw.Query(kRawCardReads[r].sql);
        reads[r]->Bind(1, id).Bind(2, quarter.from).Bind(3, quarter.to);
        live[r] = reads[r]->Step();
    }
    std::int64_t count = 0;
    std::int64_t total = 0;
    std::size_t touched = 0;
    for (;;) {
        int next = -1;
        std::string_view nextDay;
        for (int r = 0; r < 3; ++r) {
            if (!live[r]) continue;
            const std::string_view day = reads[r]->Text(0).substr(0, 8);
            if (next < 0 || day < nextDay) {
                next = r;
                nextDay = day;
            }
        }
        if (next < 0) break;
        RawQuery& row = *reads[next];
        ++count;
        total += row.Cents(3) + row.Cents(4);
        const std::string_view party = row.Text(1);
        touched += Touch(party.empty() ? row.Text(2) : names.Name(party));
        for (int c = 0; c < kRawCardReads[next].otherTexts; ++c) touched += Touch(row.Text(5 + c));
        live[next] = row.Step();
    }
    benchmark::DoNotOptimize(touched);
    return {QString::number(count), Amount(total)};
}

// ---- the VAT communication --------------------------------------------------------------

// The whole number a cell shows, as QString::toLongLong reads it (0 when it is none): a minus
// and up to eighteen ASCII digits, the cells' form, read character by character; any other
// text by Qt, whose reading costs some 300 instructions a cell, inside the program's timing.
std::int64_t CellNumber(QStringView text) {
    const qsizetype first = text.startsWith(u'-') ? 1 : 0;
    const qsizetype digits = text.size() - first;
    if (digits < 1 || digits > 18) return text.toLongLong();
    std::int64_t value = 0;
    for (const QChar c : text.sliced(first)) {
        const char16_t unit = c.unicode();
        if (unit < u'0' || unit > u'9') return text.toLongLong();
        value = value * 10 + (unit - u'0');
    }
    return first == 1 ? -value : value;
}

// A list's rows, and the sums of its taxable amounts and VAT as its cells show them (whole
// euros; the consumers' list shows taxable amount plus VAT).
QString ListFigures(const std::vector<vat_communication::TransactionRow>& rows, int taxableCell,
                    int vatCell) {
    std::int64_t taxable = 0;
    std::int64_t vat = 0;
    for (const vat_communication::TransactionRow& row : rows) {
        if (taxableCell < row.cells.size()) taxable += CellNumber(row.cells.View(taxableCell));
        if (vatCell >= 0 && vatCell < row.cells.size()) vat += CellNumber(row.cells.View(vatCell));
    }
    return QStringLiteral("%1 rows %2 %3").arg(rows.size()).arg(taxable).arg(vat);
}
struct ListCells {
    int taxable, vat;
};
constexpr ListCells kListCells[] = {{3, 4}, {2, 3}, {2, -1}};

Figures ProgramVatCommunication() {
    const vat_communication::LoadOptions options{
        .year = bench::kBenchYear, .excludedCodes = {}, .includeSmall = true};
    Figures figures;
    int list = 0;
    for (auto load :
         {&vat_communication::LoadResidentSales, &vat_communication::LoadResidentPurchases,
          &vat_communication::LoadConsumerSales}) {
        vat_communication::LoadResult result = load(options);
        if (!result.read) return {QStringLiteral("not read")};
        figures << ReadBack([&] {
            return ListFigures(result.rows, kListCells[list].taxable, kListCells[list].vat);
        });
        Release(result);
        ++list;
    }
    return figures;
}

// The communication window, made outside the timing, its three resident lists loaded with
// their buttons inside it (small invoices included).
std::unique_ptr<vat_communication::ELENCO> gWindow;

void MakeWindow(Year&) {
    gWindow.reset();
    gWindow = std::make_unique<vat_communication::ELENCO>();
    for (QCheckBox* box : {gWindow->Check1, gWindow->check2, gWindow->Check3})
        box->setChecked(true);
}

Figures ProgramVatCommunicationWindow() {
    Figures figures;
    int list = 0;
    for (vat_communication::ListId id :
         {vat_communication::kResidentSales, vat_communication::kResidentPurchases,
          vat_communication::kConsumerSales}) {
        gWindow->LoadList(id);
        const vat_communication::TransactionListView* view = gWindow->view(id);
        if (view->model()->rowCount() != gWindow->lists()[id].RowCount())
            return {QStringLiteral("not shown")};
        figures << ReadBack([&] {
            return ListFigures(gWindow->lists()[id].rows(), kListCells[list].taxable,
                               kListCells[list].vat);
        });
        ++list;
    }
    return figures;
}

// The year's lines of a register in the order of its numbers, the documents of the year summed
// as they are read; a document's party (its name and numbers read once per report) decides
// whether it gives a row of the list.
enum class PartyKind { WithVatNumber, TaxCodeOnly };
bool Blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}
struct RawParty {
    bool known = false;
    bool hasVat = false;
    bool hasTaxCode = false;
    std::string name;
    std::string number;  // the VAT number or the tax code, as the list shows it
};
QString RawList(RawReader& raw, const char* sql, PartyKind kind) {
    RawQuery& partyQuery = raw.Query("SELECT f1, f7, f8 FROM pc.records WHERE id = ?1");
    TextMap<RawParty> parties;
    const auto party = [&](std::string_view id) -> const RawParty& {
        const auto found = parties.find(id);
        if (found != parties.end()) return found->second;
        RawParty p;
        partyQuery.Bind(1, id);
        if (partyQuery.Step()) {
            p = {true, !Blank(partyQuery.Text(1)), !Blank(partyQuery.Text(2)),
                 std::string(partyQuery.Text(0)),
                 std::string(partyQuery.Text(Blank(partyQuery.Text(1)) ? 2 : 1))};
            partyQuery.Reset();
        }
        return parties.emplace(std::string(id), std::move(p)).first->second;
    };
    RawQuery& lines = raw.Query(sql);
    lines.Reset();
    const std::string year = bench::kBenchYear.toStdString();
    std::string document, partyId;
    std::int64_t taxable = 0, vat = 0;
    std::int64_t rows = 0, taxableEuros = 0, vatEuros = 0;
    std::size_t touched = 0;
    const auto close = [&] {
        if (document.empty() || taxable < 100) return;
        const RawParty& p = party(partyId);
        if (!p.known) return;
        if (kind == PartyKind::WithVatNumber ? !p.hasVat : p.hasVat || !p.hasTaxCode) return;
        ++rows;
        touched += Touch(p.name) + Touch(p.number);
        if (kind == PartyKind::WithVatNumber) {
            taxableEuros += taxable / 100;
            vatEuros += vat / 100;
        } else {
            taxableEuros += (taxable + vat) / 100;
        }
    };
    while (lines.Step()) {
        const std::string_view date = lines.Text(4);
        if (date.size() < 4 || date.substr(date.size() - 4) != year) continue;
        if (lines.Text(0) != document) {
            close();
            document = lines.Text(0);
            taxable = vat = 0;
        }
        taxable += lines.Cents(2);
        vat += lines.Cents(3);
        // The document's last line names its party.
        partyId = lines.Text(1);
        for (int c = 5; c < lines.ColumnCount(); ++c) touched += Touch(lines.Text(c));
    }
    close();
    benchmark::DoNotOptimize(touched);
    return QStringLiteral("%1 rows %2 %3").arg(rows).arg(taxableEuros).arg(vatEuros);
}

// The document's number, party, taxable amount, VAT and registration date, then the other
// texts shown (purchases: the supplier's number).
const char* const kRawSalesList = "SELECT f2, f4, f5, f8, f9 FROM main.records ORDER BY k2";
const char* const kRawPurchaseList = "SELECT f2, f5, f6, f9, f10, f3 FROM ia.records ORDER BY k2";

Figures RawVatCommunication(RawReader& raw) {
    RawTransaction transaction(raw);
    return {RawList(raw, kRawSalesList, PartyKind::WithVatNumber),
            RawList(raw, kRawPurchaseList, PartyKind::WithVatNumber),
            RawList(raw, kRawSalesList, PartyKind::TaxCodeOnly)};
}

// ---- the index rebuild ------------------------------------------------------------------

Figures ProgramIndexRebuild() {
    const maintenance::RebuildOutcome outcome =
        maintenance::RebuildIndexes(*maintenance::MakeIndexRebuilder(), false);
    if (outcome.errors != 0)
        return {QStringLiteral("errors: ") + outcome.lines.join(QLatin1Char(';'))};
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
        if (sqlite3_open_v2(data.toUtf8().constData(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                            isam::detail::CountingVfs()) != SQLITE_OK)
            bench::RawFailure(db, "open");
        const std::string vacuum = "VACUUM INTO '" + target.toStdString() + "'";
        if (sqlite3_exec(db, vacuum.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            bench::RawFailure(db, "VACUUM INTO");
        sqlite3_close_v2(db);
        if (sqlite3_open_v2(target.toUtf8().constData(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                            isam::detail::CountingVfs()) != SQLITE_OK)
            bench::RawFailure(db, "open the copy");
        {
            RawQuery check(db, "PRAGMA integrity_check");
            bool ok = false;
            while (check.Step()) ok = check.Text(0) == "ok";
            if (!ok) bench::RawFailure(db, "integrity_check");
        }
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
    // Run before each run of the program, outside the timing.
    std::function<void(Year&)> prepare = {};
    bool replacesFiles = false;  // the program swaps the archive files (the rebuild)
    bool cold = true;            // also run cold
};

Figures OpenDeadlinesMonth() {
    return ProgramDeadlineList(deadlines::DeadlineSide::Customers, deadlines::PaymentFilter::Open,
                               Months(kMonth, kMonth).from, LastDayKey(kMonth));
}
Figures DeadlineListQuarter() {
    return ProgramDeadlineList(deadlines::DeadlineSide::Suppliers, deadlines::PaymentFilter::All,
                               Months(3 * kQuarter - 2, 3 * kQuarter).from,
                               LastDayKey(3 * kQuarter));
}

const Report kReports[] = {
    {"SalesRegisterMonth", [] { return ProgramRegister(&vat_registers::BuildSalesRegister, true); },
     [](Year& y) { return RawRegister(*y.raw, RegisterKind::Sales); }},
    {"PurchaseRegisterMonth",
     [] { return ProgramRegister(&vat_registers::BuildPurchaseRegister, true); },
     [](Year& y) { return RawRegister(*y.raw, RegisterKind::Purchases); }},
    {"ReceiptsRegisterMonth",
     [] { return ProgramRegister(&vat_registers::BuildReceiptsRegister, false); },
     [](Year& y) { return RawRegister(*y.raw, RegisterKind::Receipts); }},
    {"SalesRegisterPrint", &ProgramRegisterPrint,
     [](Year& y) { return RawRegister(*y.raw, RegisterKind::Sales); }, &TidyPdfFolder},
    {"SettlementMonth", [] { return ProgramSettlement(false); },
     [](Year& y) { return RawSettlement(*y.raw, false); }},
    {"SettlementQuarter", [] { return ProgramSettlement(true); },
     [](Year& y) { return RawSettlement(*y.raw, true); }},
    {"OpenDeadlinesMonth", &OpenDeadlinesMonth,
     [](Year& y) {
         return RawDeadlineList(*y.raw, kRawOpenCustomerDeadlines, Months(kMonth, kMonth).from,
                                LastDayKey(kMonth));
     }},
    {"DeadlineListQuarter", &DeadlineListQuarter,
     [](Year& y) {
         return RawDeadlineList(*y.raw, kRawSupplierDeadlines,
                                Months(3 * kQuarter - 2, 3 * kQuarter).from,
                                LastDayKey(3 * kQuarter));
     }},
    {"PartyStatement", &ProgramStatement, [](Year& y) { return RawStatement(*y.raw); }},
    {"AccountCard", &ProgramAccountCard, [](Year& y) { return RawAccountCard(*y.raw); }},
    {"VatCommunication", &ProgramVatCommunication,
     [](Year& y) { return RawVatCommunication(*y.raw); }},
    {"VatCommunicationWindow", &ProgramVatCommunicationWindow,
     [](Year& y) { return RawVatCommunication(*y.raw); }, &MakeWindow},
    {"IndexRebuild",
     &ProgramIndexRebuild,
     [](Year& y) { return RawIndexRebuild(y); },
     {},
     true,
     false},
};

// One run of each side, the program timed by the benchmark and both by the clock, in turns:
// the program first on even runs, raw SQLite first on odd ones. Cold: before each run the
// session is opened again with no connection kept, and raw SQLite opens a new connection.
// How a benchmark's runs start (see the top of the file).
enum class Start { Warm, AfterPrint, Cold };

// A message window and a PDF print, as a session shows them before a report.
void WindowAndPrint(Year& year) {
    TidyPdfFolder(year);
    ProgramRegisterPrint();
    TidyPdfFolder(year);
}

void RunReport(benchmark::State& state, const Report& report, int documents, Start start) {
    const bool cold = start == Start::Cold;
    Year& year = gYears.Use(documents);
    double programSeconds = 0;
    double rawSeconds = 0;
    double releaseSeconds = 0;
    std::uint64_t programTransactions = 0;
    std::uint64_t rawTransactions = 0;
    std::int64_t programFaults = 0;
    std::int64_t rawFaults = 0;
    std::int64_t runs = 0;
    Figures programFigures;
    Figures rawFigures;
    const auto runRaw = [&] {
        if (gProgramOnly) return;
        state.PauseTiming();
        if (cold || !year.raw) year.OpenRaw();
        isam::testing::StartReadTransactionCount();
        const std::int64_t faults = bench::PageFaults();
        const auto start = std::chrono::steady_clock::now();
        rawFigures = report.raw(year);
        rawSeconds += Seconds(std::chrono::steady_clock::now() - start);
        rawFaults += bench::PageFaults() - faults;
        isam::testing::StopReadTransactionCount();
        rawTransactions += isam::testing::ReadTransactionCount();
        state.ResumeTiming();
    };
    // A warm benchmark starts warm: each side runs once outside the timing, so that no timed
    // run fills the page caches of archives the report was the first to read since the year
    // was opened (the cold benchmarks time that). The rebuild, which replaces the files, has
    // nothing to warm.
    if (!cold && !report.replacesFiles) {
        if (start == Start::AfterPrint) WindowAndPrint(year);
        if (report.prepare) report.prepare(year);
        report.program();
        if (!gProgramOnly) {
            if (!year.raw) year.OpenRaw();
            report.raw(year);
        }
    }
    for (auto _ : state) {
        const bool rawFirst = runs % 2 == 1;
        if (rawFirst) runRaw();
        state.PauseTiming();
        if (cold) gYears.Reopen(year);
        if (report.prepare) report.prepare(year);
        state.ResumeTiming();
        isam::testing::StartReadTransactionCount();
        gNotWaitedSeconds = 0;
        gReleaseSeconds = 0;
        const std::int64_t faults = bench::PageFaults();
        const auto start = std::chrono::steady_clock::now();
        programFigures = report.program();
        programSeconds += Seconds(std::chrono::steady_clock::now() - start) - gNotWaitedSeconds;
        releaseSeconds += gReleaseSeconds;
        programFaults += bench::PageFaults() - faults;
        isam::testing::StopReadTransactionCount();
        programTransactions += isam::testing::ReadTransactionCount();
        if (!rawFirst) runRaw();
        ++runs;
        if (!gProgramOnly && programFigures != rawFigures) {
            const QString text =
                QStringLiteral("the program found ") + programFigures.join(QLatin1Char(' ')) +
                QStringLiteral(", raw SQLite ") + rawFigures.join(QLatin1Char(' '));
            state.SkipWithError(qPrintable(text));
            break;
        }
    }
    gWindow.reset();
    platform::SetCurrentPrinter(QString());
    if (runs == 0) return;
    if (!gProgramOnly) state.counters["ratio_to_raw"] = programSeconds / rawSeconds;
    state.counters["read_transactions"] = double(programTransactions) / double(runs);
    state.counters["raw_read_transactions"] = double(rawTransactions) / double(runs);
    state.counters["raw_ms"] = rawSeconds * 1000 / double(runs);
    state.counters["release_ms"] = releaseSeconds * 1000 / double(runs);
    state.counters["faults"] = double(programFaults) / double(runs);
    state.counters["raw_faults"] = double(rawFaults) / double(runs);
    // The process's peak memory so far (both sides, and the benchmarks before this one).
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_mb"] = double(usage.ru_maxrss) / 1024;
    // Raw SQLite's connection goes on with the files the rebuild put in place of its own.
    if (!gProgramOnly && (report.replacesFiles || !year.raw)) year.OpenRaw();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Our own flag, taken out before the benchmark library reads the rest.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) != "--program_only") continue;
        gProgramOnly = true;
        std::copy(argv + i + 1, argv + argc + 1, argv + i);
        --argc;
        break;
    }
    QApplication app(argc, argv);

    core::gToday = QStringLiteral("31/12/") + bench::kBenchYear;
    for (Start start : {Start::Warm, Start::AfterPrint, Start::Cold}) {
        const char* prefix = start == Start::Warm         ? "Report_"
                             : start == Start::AfterPrint ? "ReportAfterPrint_"
                                                          : "ReportCold_";
        for (int documents : kSizes) {
            for (const Report& report : kReports) {
                if (start == Start::Cold && !report.cold) continue;
                // The rebuild replaces the files whatever ran before; the print is the print.
                if (start == Start::AfterPrint &&
                    (report.replacesFiles || std::string_view(report.name) == "SalesRegisterPrint"))
                    continue;
                const std::string name =
                    prefix + std::string(report.name) + "/" + std::to_string(documents);
                benchmark::RegisterBenchmark(name.c_str(), [&report, documents,
                                                            start](benchmark::State& state) {
                    DropPrintedDocuments();
                    RunReport(state, report, documents, start);
                })->Unit(benchmark::kMillisecond);
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gYears.Close();
    platform::SetPrintTarget(nullptr);
    return 0;
}
