// A company's year of documents made through the program's own saves, for the benchmarks of
// the reports. In the company "AB" of 2026:
//   - the chart: two masters and five accounts (accounts::RegisterChartEntry), 300 customers
//     and 200 suppliers (accounts::RegisterPartyEntry); two customers in three and every
//     supplier have a VAT number, the others a tax code only; four parties in five have a
//     payment term of one, two or three instalments;
//   - `documents` invoices over the twelve months, three sales invoices for two purchase
//     invoices, of one to three rows, registered by documents::RegisterDocument: VAT codes 22,
//     10 and 4, the exempt N4 on sales and the non-deductible ID on purchases; the parties'
//     payment terms make their deadlines;
//   - a day's receipts of two rows for every day but Sunday (receipts_payments::RegisterReceipts);
//   - one in three of the deadlines due in the first half year paid in cash on its due date
//     (receipts_payments::RegisterPayment).
// The saves run in outer batches, which each save joins: a save commits nothing of its own,
// and building does not sync once per save. The batches stay small enough that SQLite keeps
// their changes in its page cache (2 MB for each archive the batch attaches): a batch whose
// changes spill to a database holds it exclusively, and the next save's open of that archive
// waits for it, then fails as busy.
//
// A built year is kept in <temp>/vemla-report-bench/<documents>-<version>/ (temp: $TMPDIR or
// /tmp) and used again by later runs; a change to what is built raises kBuildVersion, so that
// the years are built again. A year is built beside its folder and renamed into place once
// whole: a run stopped while building leaves no year half made.
#pragma once

#include <QDate>
#include <QDir>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "accounts/chart_access.h"
#include "accounts/chart_operations.h"
#include "accounts/party_operations.h"
#include "company_session.h"
#include "core/records/bank_records.h"
#include "core/records/company_year_records.h"
#include "core/store/archive_by_name.h"
#include "core/store/archive_files.h"
#include "core/store/open_archives.h"
#include "deadlines/deadline_access.h"
#include "documents/document_save.h"
#include "isam/isam.h"
#include "platform/amounts.h"
#include "receipts_payments/payment_operations.h"
#include "receipts_payments/receipts_operations.h"
#include "seeded.h"

namespace bench {

inline const QString kBenchYear = QStringLiteral("2026");
inline constexpr int kBuildVersion = 2;
inline constexpr int kCustomers = 300;
inline constexpr int kSuppliers = 200;
inline constexpr int kDocumentsPerBatch = 100;
inline constexpr int kPaymentsPerBatch = 20;
// The last due date of the deadlines paid.
inline const QString kLastPaidDueDate = QStringLiteral("20260630");

inline QString CustomerName(int i) {
    return QStringLiteral("Cliente %1 srl").arg(i, 3, 10, QLatin1Char('0'));
}
inline QString SupplierName(int i) {
    return QStringLiteral("Fornitore %1 spa").arg(i, 3, 10, QLatin1Char('0'));
}

namespace building {

using platform::Currency;

// The payment terms of the installed "cpag" that the parties use, by party number; "" makes
// no deadline.
inline QString PaymentTerm(int party) {
    static const char* const kTerms[] = {"Ri.Ba. 30/60 gg. f.m.", "Rimessa diretta a vista",
                                         "Bonifico bancario 60 gg. f.m.",
                                         "Ri.Ba. 30/60/90 gg. f.m.", ""};
    return QString::fromUtf8(kTerms[party % 5]);
}

inline void RegisterChart() {
    for (const char* master : {"Costi", "Ricavi"}) {
        const bool costs = QLatin1String(master) == QLatin1String("Costi");
        Seeded(accounts::RegisterChartEntry({.description = QString::fromLatin1(master),
                                            .master = true,
                                            .nature = costs ? "c" : "r"})
                  .saved(),
              "master", 0);
    }
    const struct {
        const char* account;
        const char* master;
    } accountsOf[] = {{"Merci c/acquisti", "Costi"},
                      {"Spese generali", "Costi"},
                      {"Consulenze", "Costi"},
                      {"Ricavi vendite", "Ricavi"},
                      {"Prestazioni di servizi", "Ricavi"}};
    for (const auto& a : accountsOf) {
        Seeded(accounts::RegisterChartEntry({.description = QString::fromLatin1(a.account),
                                            .masterDescription = QString::fromLatin1(a.master)})
                  .saved(),
              "account", 0);
    }
    for (int i = 0; i < kCustomers + kSuppliers; ++i) {
        const bool customer = i < kCustomers;
        const int n = customer ? i : i - kCustomers;
        accounts::PartyData party{
            .kind = customer ? accounts::PartyKind::Customer : accounts::PartyKind::Supplier};
        party.card.description = customer ? CustomerName(n) : SupplierName(n);
        party.card.address = QStringLiteral("Via Roma %1").arg(n + 1);
        party.card.town = QStringLiteral("Milano");
        party.card.province = QStringLiteral("MI");
        party.card.postCode = QStringLiteral("20100");
        if (!customer || n % 3 != 0)
            party.card.vatNumber = QStringLiteral("%1").arg(10000000000LL + i * 7919LL);
        else
            party.card.taxCode = QStringLiteral("RSSMRA80A01F%1X").arg(n, 3, 10, QLatin1Char('0'));
        party.card.paymentTerm = PaymentTerm(n);
        Seeded(accounts::RegisterPartyEntry(party).save.saved(), "party", i);
    }
}

inline documents::DocumentRow Row(const char* account, Currency taxable, const char* code,
                                  double rate) {
    const Currency vat = taxable.PercentOf(rate).RoundHalfUpToCent();
    return {QString::fromLatin1(account), taxable, platform::FormatAmountOrEmpty(taxable.ToDouble()),
            QString::fromLatin1(code), vat, platform::FormatAmountOrEmpty(vat.ToDouble())};
}

inline QString DateText(QDate date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

// Document i of n: its date spreads the documents evenly over the year.
inline documents::DocumentData Invoice(int i, int n, int& salesNumber, int& protocol) {
    struct Code {
        const char* code;
        double rate;
    };
    static const Code kSalesCodes[] = {{"22", 22}, {"10", 10}, {"4", 4}, {"N4", 0}};
    static const Code kPurchaseCodes[] = {{"22", 22}, {"10", 10}, {"4", 4}, {"ID", 22}};
    static const char* const kSalesAccounts[] = {"Ricavi vendite", "Prestazioni di servizi"};
    static const char* const kPurchaseAccounts[] = {"Merci c/acquisti", "Spese generali",
                                                    "Consulenze"};
    const bool sale = i % 5 < 3;
    const QDate first(kBenchYear.toInt(), 1, 1);
    const QDate date = first.addDays(static_cast<qint64>(i) * first.daysInYear() / n);
    documents::DocumentData document;
    document.kind = sale ? documents::DocumentKind::SalesInvoice
                         : documents::DocumentKind::PurchaseInvoice;
    document.registrationDate = DateText(date);
    document.documentDate = DateText(std::max(first, date.addDays(-(i % 4))));
    if (sale) {
        document.documentNumber = QString::number(++salesNumber);
        document.party = CustomerName(salesNumber * 7 % kCustomers);
    } else {
        document.protocol = QString::number(++protocol);
        document.documentNumber = QStringLiteral("FT %1/%2").arg(i % 9000 + 1).arg(i % 13);
        document.party = SupplierName(protocol * 11 % kSuppliers);
    }
    const int rows = 1 + i % 3;
    for (int k = 0; k < rows; ++k) {
        const Code& code = (sale ? kSalesCodes : kPurchaseCodes)[(i + k) % 4];
        const char* account = sale ? kSalesAccounts[(i + k) % 2] : kPurchaseAccounts[(i + k) % 3];
        const Currency taxable = Currency::FromCents(5000 + (i * 3721LL + k * 10103LL) % 250000);
        document.rows.push_back(Row(account, taxable, code.code, code.rate));
        document.total += document.rows.back().taxable + document.rows.back().vat;
    }
    return document;
}

inline receipts_payments::ReceiptsData ReceiptsDay(QDate date, const QString& accountId, int day) {
    receipts_payments::ReceiptsData data;
    data.date = DateText(date);
    data.description = QStringLiteral("Corrispettivi del giorno");
    const struct {
        const char* code;
        double rate;
    } codes[] = {{"22", 22}, {"10", 10}};
    for (int k = 0; k < 2; ++k) {
        const Currency taxable = Currency::FromCents(20000 + (day * 4513LL + k * 7001LL) % 90000);
        const Currency vat = taxable.PercentOf(codes[k].rate).RoundHalfUpToCent();
        data.rows.push_back({QStringLiteral("Ricavi vendite"), accountId, taxable.ToDouble(),
                             platform::FormatAmountOrEmpty(taxable.ToDouble()),
                             QString::fromLatin1(codes[k].code), vat.ToDouble(),
                             platform::FormatAmountOrEmpty(vat.ToDouble())});
    }
    return data;
}

// The year's archives opened on handles of their own for the outer batches.
class YearHandles {
public:
    explicit YearHandles(std::initializer_list<const char*> suffixes) {
        for (const char* suffix : suffixes) {
            // Positions 0: neither the open nor the close is checked (a failed open ends the run).
            archives_.push_back(std::make_unique<core::store::ArchiveByName>(
                core::YearArchiveName(QString::fromLatin1(suffix)), 0,
                core::store::OpenClosePositions{}));
            Seeded(archives_.back()->status(), suffix);
            handles_.push_back(archives_.back()->handle());
        }
        handles_.push_back(core::store::Handle(core::store::Archive::Counters));
    }
    const std::vector<std::int32_t>& handles() const { return handles_; }

private:
    std::vector<std::unique_ptr<core::store::ArchiveByName>> archives_;
    std::vector<std::int32_t> handles_;
};

// An outer batch over `handles`, committed and opened again every `size` saves.
class OuterBatch {
public:
    OuterBatch(const std::vector<std::int32_t>& handles, int size) : handles_(handles), size_(size) {
        Open();
    }
    ~OuterBatch() { Commit(); }
    void Saved() {
        if (++saves_ % size_ != 0) return;
        Commit();
        Open();
    }

private:
    void Open() {
        batch_.emplace(handles_);
        Seeded(batch_->status(), "an outer batch of the saves");
    }
    void Commit() {
        if (batch_) Seeded(batch_->Commit(), "an outer batch of the saves");
        batch_.reset();
    }
    const std::vector<std::int32_t>& handles_;
    const int size_;
    std::optional<isam::Batch> batch_;
    int saves_ = 0;
};

inline void RegisterDocuments(int n) {
    const QString receiptsAccount =
        core::store::Find<core::ChartEntryRecord>(core::ChartEntryRecord::kDescriptionIndex,
                                                  QStringLiteral("Ricavi vendite"))
            .id;
    const YearHandles year({"ia", "iv", "ic", "tt", "sd", "sf"});
    OuterBatch batch(year.handles(), kDocumentsPerBatch);
    int salesNumber = 0;
    int protocol = 0;
    QString lastDate;
    for (int i = 0; i < n; ++i) {
        const documents::DocumentData document = Invoice(i, n, salesNumber, protocol);
        Seeded(documents::RegisterDocument(document).outcome == documents::SaveOutcome::Saved,
              "document", i);
        batch.Saved();
        // The day's receipts once its documents are in, on every day but Sunday.
        if (document.registrationDate != lastDate) {
            const QDate day = QDate::fromString(document.registrationDate, QStringLiteral("dd/MM/yyyy"));
            if (day.dayOfWeek() != Qt::Sunday) {
                Seeded(receipts_payments::RegisterReceipts(
                          ReceiptsDay(day, receiptsAccount, day.dayOfYear()))
                              .result == receipts_payments::SaveResult::Saved,
                      "receipts day", day.dayOfYear());
            }
            lastDate = document.registrationDate;
        }
        if ((i + 1) % 10000 == 0) std::fprintf(stderr, "  %d documents\n", i + 1);
    }
}

inline void PayDeadlines() {
    core::store::CreateBankCashArchives();
    struct Due {
        deadlines::DeadlineSide side;
        QString id;
        QString dueDate;
        double amount;
    };
    std::vector<Due> paid;
    for (deadlines::DeadlineSide side :
         {deadlines::DeadlineSide::Customers, deadlines::DeadlineSide::Suppliers}) {
        const core::store::OpenArchives open({deadlines::SideArchive(side)});
        int n = 0;
        deadlines::ScanDeadlines(side, deadlines::kDueDate, kBenchYear + QStringLiteral("0101"),
                                 [&](const deadlines::Deadline& d, bool) {
                                     if (d.dueDate > kLastPaidDueDate) return false;
                                     if (n++ % 3 == 0) paid.push_back({side, d.id, d.dueDate, d.amount});
                                     return true;
                                 });
    }
    const YearHandles year({"sd", "sf", "cx", "cc"});
    OuterBatch batch(year.handles(), kPaymentsPerBatch);
    for (const Due& due : paid) {
        const QDate date = QDate::fromString(due.dueDate, QStringLiteral("yyyyMMdd"));
        const receipts_payments::PaymentSave save =
            receipts_payments::RegisterPayment({.side = due.side,
                                                .deadlineIds = {due.id},
                                                .date = DateText(date),
                                                .amount = due.amount,
                                                .description = QStringLiteral("Pagamento scadenza"),
                                                .accountId = core::kCashAccountId});
        Seeded(save.result == receipts_payments::PaymentResult::Saved, "payment", due.id.toInt());
        batch.Saved();
    }
}

}  // namespace building

// The folder (ending with "/") of a built year of `documents`, built the first time.
inline QString BuiltCompanyYear(int documents) {
    const QString name = QDir::tempPath() + QStringLiteral("/vemla-report-bench/%1-v%2")
                                                .arg(documents)
                                                .arg(kBuildVersion);
    const QString folder = name + QStringLiteral("/");
    if (QDir(folder).exists()) return folder;
    const QString building = name + QStringLiteral(".building/");
    QDir(building).removeRecursively();
    if (!QDir().mkpath(building)) std::abort();
    std::fprintf(stderr, "building a year of %d documents in %s (once)\n", documents,
                 qPrintable(building));
    InstallDataDirectory(building, kBenchYear);
    {
        CompanySession session(building, kBenchYear);
        building::RegisterChart();
        building::RegisterDocuments(documents);
        building::PayDeadlines();
    }
    if (!QDir().rename(building, folder)) std::abort();
    return folder;
}

}  // namespace bench
