// Every counter at the last value of its series: the save that draws it, and the field that
// proposes it, take nothing past the last value that the keys and fields of the series hold.
// Set so that the save would pass it, the save writes nothing (no record, no counter value)
// and the user is told that the numbering is full, in the save's words; set one value lower,
// the same save takes the last value whole.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

#include "accounts/chart_operations.h"
#include "accounts/party_operations.h"
#include "accounts/protocol_counter.h"
#include "bank_cash/account_operations.h"
#include "bank_cash/movement_operations.h"
#include "core/counters.h"
#include "core/records/bank_records.h"
#include "core/records/deadline_records.h"
#include "core/reporter.h"
#include "core/session.h"
#include "core/store/open_archives.h"
#include "deadlines/manual_deadline.h"
#include "documents/document_save.h"
#include "documents/non_deductible_entry.h"
#include "documents/protocol_proposal.h"
#include "fixed_assets/asset_saves.h"
#include "fixed_assets/depreciation_planning.h"
#include "platform/amounts.h"
#include "receipts_payments/outside_vat_operations.h"
#include "receipts_payments/receipts_operations.h"
#include "support/fixtures/archive_snapshot.h"
#include "support/fixtures/chart_entries.h"
#include "support/fixtures/counters.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/payment_term.h"
#include "withholding_tax/entry_operations.h"

namespace {

using platform::Currency;

// Drives the program's own save functions over a table of cases and compares the archives and
// counters on disk before and after each one. The fixture owns the temporary data folder and the
// message recorder; Prepare must run first, because the helpers that build documents and dates
// read the folder's year and rely on the parties and accounts it registers. Each case names a
// counter, its last value, how many values the save draws, and a callable that saves and answers
// with the value reached. The test calls that callable twice, one step too high and then exactly
// at the edge.
class CounterSeriesTest : public ::testing::Test {
protected:
    // A no-op handler keeps the refusals silent while the test runs; TearDown puts an empty one
    // back so that this one does not outlive the test.
    void SetUp() override {
        core::runtime::SetBeepHandler([] {});
    }
    void TearDown() override { core::runtime::SetBeepHandler({}); }

    // A fresh data folder with the parties, accounts and bank account of the saves, every
    // counter well inside its series.
    void Prepare() {
        // The old fixture is destroyed before the new one is built, so two data folders never
        // exist side by side and no case sees the records of the one before.
        data.reset();
        data.emplace();
        data->OpenSession("AB");
        const core::PaymentTermRecord term = StandardPaymentTerm();
        {
            // The block ends the life of the open archive before the parties and accounts below
            // are added.
            const core::store::OpenArchives terms({core::store::Archive::PaymentTerms});
            ASSERT_EQ(core::store::Add(QStringLiteral("0999"), term), 0);
        }
        AddParty("00101", "BIANCHI SPA", "f", term.description);
        AddParty("00102", "ROSSI SRL", "c", term.description);
        AddChartEntry("00201", "Merci c/acquisti", "cc");
        AddChartEntry("00203", "Ricavi vendite", "cc");
        bank_cash::BankAccountData bank;
        bank.description = QStringLiteral("Banca di prova");
        // Counters hold the last value taken, not the next one: from 300 the account gets 301,
        // padded to five digits as "00301". The transfer case uses that code, so this must come
        // before the loop below, which moves "conto" on to 1000.
        SetCounter("conto", 300);
        ASSERT_EQ(bank_cash::RegisterAccount(bank).id, "00301");
        for (const char* counter :
             {"prot1", "iv", "dati", "conto", "ba", "scaclird", "scafornrd", "mcc", "mra"})
            SetCounter(QString::fromLatin1(counter), 1000);
    }

    // The term is stored by its description, as the callers pass it, not by its key "0999". The
    // type is "f" for the party used on purchases and "c" for the one used on sales. ASSERT_EQ
    // needs a function that returns void, which is why this gives nothing back.
    static void AddParty(const QString& id, const QString& description, const QString& type,
                         const QString& term) {
        core::ChartEntryRecord entry;
        entry.description = description;
        entry.entryType = type;
        entry.paymentTerm = term;
        ASSERT_EQ(core::store::Add(id, entry), 0);
    }

    // Takes day and month as "15/03" and adds the year of the open data folder, so it can be
    // called only once Prepare has filled `data`.
    QString Date(const char* dayMonth) const {
        return QLatin1String(dayMonth) + "/" + data->year();
    }

    // A document of one row of 100,00 at 22 with an account; each one numbered anew, so that
    // no save of the table meets another's number.
    documents::DocumentData Document(documents::DocumentKind kind) {
        documents::DocumentData document;
        document.kind = kind;
        document.registrationDate = Date("15/03");
        document.documentDate = Date("10/03");
        // The count is never set back by Prepare, so numbers keep growing across cases and across
        // the two calls of one case. A purchase uses the number as its protocol too; a sale leaves
        // the protocol empty.
        const QString number = QString::number(++documents_);
        const bool purchase = kind == documents::DocumentKind::PurchaseInvoice;
        document.protocol = purchase ? number : QString();
        document.documentNumber = number;
        document.party = purchase ? "BIANCHI SPA" : "ROSSI SRL";
        // The total must match the row: 10000 cents plus 2200 of VAT at 22 gives 12200. Each
        // amount of the row is also given as text, so a change of one means a change of both.
        document.total = Currency::FromCents(12200);
        document.rows = {{purchase ? "Merci c/acquisti" : "Ricavi vendite",
                          Currency::FromCents(10000), "100,00", "22", Currency::FromCents(2200),
                          "22,00"}};
        return document;
    }

    // Empty `account` and `id` make a row without an account; the case on the "dati" counter
    // passes both, with the code Prepare gave to "Ricavi vendite".
    static receipts_payments::ReceiptsData Receipts(const QString& account, const QString& id) {
        return {QStringLiteral("15/03/") + core::gYear,
                QStringLiteral("Incassi"),
                {{account, id, 100, "100,00", "22", 22, "22,00"}}};
    }

    // What every save of the table can write, and every counter.
    std::map<QString, QString> Everything() const {
        // The counters are part of the snapshot, so a value spent by a refused save shows up as a
        // difference even when no record was written.
        auto everything = YearSnapshot(
            {"ia", "iv", "ic", "tt", "sd", "sf", "cc", "cx", "ra", "pc"},
            {"prot1", "iv", "dati", "conto", "ba", "scaclird", "scafornrd", "mcc", "mra"});
        // This archive is read from the company's path rather than through the year's snapshot;
        // the "ba:" prefix keeps its ids apart from the other keys of the map.
        for (const auto& [id, fields] : ArchiveSnapshot(core::gDataDir + core::gCompanyCode + "ba"))
            everything["ba:" + id] = fields;
        return everything;
    }

    std::optional<DataDirFixture> data;
    MessageRecorder messages;
    int documents_ = 0;
};

// A save of the table: the value it took last from its counter, 0 when it took none.
using Take = std::function<std::int32_t(const char* counter)>;

// The save is run while the arguments are evaluated, so the counter is read only after it has
// finished. 0 can stand for "not saved" because no series in the table ends at 0.
std::int32_t TakenWhen(bool saved, const char* counter) {
    return saved ? CounterValue(QString::fromLatin1(counter)) : 0;
}

TEST_F(CounterSeriesTest, NoCounterGivesAValuePastTheLastItsKeysAndFieldsHold) {
    using documents::DocumentKind;
    using documents::SaveOutcome;
    // Shared by three cases: the same purchase is saved each time, and only the counter put at its
    // edge and read back changes. `sale` below serves two cases in the same way.
    const Take document = [this](const char* counter) {
        return TakenWhen(
            documents::RegisterDocument(Document(DocumentKind::PurchaseInvoice)).outcome ==
                SaveOutcome::Saved,
            counter);
    };
    const Take sale = [this](const char* counter) {
        return TakenWhen(
            documents::RegisterDocument(Document(DocumentKind::SalesInvoice)).outcome ==
                SaveOutcome::Saved,
            counter);
    };
    const QString full = QStringLiteral(": registrazione non effettuata.");
    const struct {
        const char* what;
        const char* counter;
        std::int32_t last;
        std::int32_t draws;  // the values the save takes from the counter
        Take take;
        QString told;  // "" where the operation answers an outcome of its own for its window
    } cases[] = {
        {"the purchase protocol proposed", "prot1", 99999, 1,
         [](const char*) {
             // A proposal is not a save, so the number itself is answered rather than the counter.
             // The full state comes back as a flag, and the case shows the text itself, as a
             // caller with a window would, so that the recorder has something to compare.
             const documents::ProtocolProposal proposal = documents::ProposeProtocol();
             if (proposal.numberingFull) core::Refuse(documents::ProtocolNumberingFullText());
             return proposal.number;
         },
         documents::ProtocolNumberingFullText()},
        {"the last protocol typed in the counters window", "prot1", 99999, 1,
         [](const char* counter) {
             // Asks for one more than the current value: from 99999 it tries 100000, which has six
             // digits and is refused; from 99998 it sets 99999.
             return TakenWhen(accounts::ChangeLastProtocol(CounterValue("prot1") + 1), counter);
         },
         "IL NUMERO DI PROTOCOLLO NON PUO' SUPERARE LE 5 CIFRE"},
        {"a purchase invoice's registration number and line", "iv", 9999999, 2, document,
         "Numerazione delle registrazioni esaurita" + full},
        {"a sales invoice's registration number and line", "iv", 9999999, 2, sale,
         "Numerazione delle registrazioni esaurita" + full},
        {"the non-deductible VAT entry", "iv", 9999999, 1,
         [this](const char* counter) {
             const documents::EntryResult saved = documents::RegisterNonDeductibleVatEntry(
                 {Date("15/03"), "12", Currency::FromCents(2200), "Iva indetraibile",
                  "Merci c/acquisti"});
             return TakenWhen(saved.outcome == SaveOutcome::Saved, counter);
         },
         "Numerazione delle registrazioni esaurita" + full},
        {"a day's receipts", "iv", 9999999, 2,
         [](const char* counter) {
             return TakenWhen(receipts_payments::RegisterReceipts(Receipts({}, {})).result ==
                                  receipts_payments::SaveResult::Saved,
                              counter);
         },
         "Numerazione delle registrazioni esaurita" + full},
        {"an amount outside VAT", "iv", 9999999, 1,
         [](const char* counter) {
             receipts_payments::OutsideVatData outside;
             outside.date = QStringLiteral("15/03/") + core::gYear;
             outside.description = QStringLiteral("Rimborso");
             outside.amount = 50;
             return TakenWhen(receipts_payments::RegisterOutsideVatAmount(outside).result ==
                                  receipts_payments::SaveResult::Saved,
                              counter);
         },
         "Numerazione delle registrazioni esaurita" + full},
        {"a purchase invoice's document line", "dati", 9999999, 1, document,
         "Numerazione delle righe dei documenti esaurita" + full},
        {"a receipts' document line", "dati", 9999999, 1,
         [](const char* counter) {
             // The row carries an account here, and "dati" is the counter at its edge while "iv"
             // stays at 1000, so the words told can only be those of the document lines.
             return TakenWhen(
                 receipts_payments::RegisterReceipts(Receipts("Ricavi vendite", "00203")).result ==
                     receipts_payments::SaveResult::Saved,
                 counter);
         },
         "Numerazione delle righe dei documenti esaurita" + full},
        {"a purchase invoice's supplier deadlines", "scafornrd", 99999999, 2, document,
         "Numerazione delle scadenze dei fornitori esaurita" + full},
        {"a sales invoice's customer deadlines", "scaclird", 99999999, 2, sale,
         "Numerazione delle scadenze dei clienti esaurita" + full},
        {"a deadline typed by hand", "scaclird", 99999999, 1,
         [](const char* counter) {
             deadlines::ManualDeadlineData deadline;
             deadline.partyCode = QStringLiteral("00102");
             deadline.documentNumber = QStringLiteral("00007");
             // These two dates are year first, without separators, unlike the day/month/year texts
             // of the other cases. The party is the customer of Prepare, in keeping with the
             // customers' counter.
             deadline.documentDate = core::gYear + "0310";
             deadline.dueDate = core::gYear + "0410";
             deadline.kind = QStringLiteral("rd");
             deadline.amount = 100;
             return TakenWhen(
                 deadlines::SaveManualDeadline(deadline) == deadlines::ManualDeadlineResult::Saved,
                 counter);
         },
         "Numerazione delle scadenze dei clienti esaurita" + full},
        {"a chart account", "conto", 99999, 1,
         [](const char* counter) {
             // Static, so the two calls of the case save different descriptions, "Conto 1" and
             // then "Conto 2"; the cases for parties, banks and assets number theirs likewise.
             static int accounts = 0;
             return TakenWhen(accounts::RegisterChartEntry(
                                  {.description = QStringLiteral("Conto %1").arg(++accounts),
                                   .master = true,
                                   .nature = "c"})
                                  .saved(),
                              counter);
         },
         "Codici del piano dei conti esauriti"},
        {"a customer", "conto", 99999, 1,
         [](const char* counter) {
             static int parties = 0;
             accounts::PartyData party{.kind = accounts::PartyKind::Customer};
             party.card.description = QStringLiteral("Cliente %1").arg(++parties);
             return TakenWhen(accounts::RegisterPartyEntry(party).save.saved(), counter);
         },
         "Codici del piano dei conti esauriti"},
        {"a bank account (99999 is the cash account)", "conto", 99998, 1,
         [](const char* counter) {
             // The series stops one short of the chart's: at 99998 the next code would be 99999,
             // the cash account's own, so the save must refuse; at 99997 it takes 99998. The
             // refusal comes back only as a result, hence the empty text and the check that no
             // message is shown.
             static int banks = 0;
             bank_cash::BankAccountData bank;
             bank.description = QStringLiteral("Banca %1").arg(++banks);
             const bank_cash::AccountSave saved = bank_cash::RegisterAccount(bank);
             return TakenWhen(saved.result == bank_cash::AccountSaveResult::Saved, counter);
         },
         ""},
        {"a movement", "mcc", 99999999, 1,
         [](const char* counter) {
             return TakenWhen(bank_cash::RegisterMovement({core::kCashAccountId,
                                                           QStringLiteral("15/03/") + core::gYear,
                                                           "Versamento", 100, 0})
                                      .result == bank_cash::MovementSaveResult::Saved,
                              counter);
         },
         "Numerazione dei movimenti di cassa e conti correnti esaurita" + full},
        {"a transfer", "mcc", 99999999, 2,
         [](const char* counter) {
             // A transfer draws two values, so with a single one left it must refuse as a whole
             // and leave that value unspent. It goes from the bank account "00301" of Prepare to
             // the cash account.
             return TakenWhen(bank_cash::RegisterTransfer({"00301", core::kCashAccountId,
                                                           QStringLiteral("15/03/") + core::gYear,
                                                           "Giroconto", 100})
                                      .result == bank_cash::MovementSaveResult::Saved,
                              counter);
         },
         "Numerazione dei movimenti di cassa e conti correnti esaurita" + full},
        {"a fixed asset", "ba", 99999, 1,
         [](const char* counter) {
             static int assets = 0;
             fixed_assets::AssetData asset;
             asset.description = QStringLiteral("Bene %1").arg(++assets);
             asset.date = QStringLiteral("15/03/") + core::gYear;
             asset.cost = asset.amountToDepreciate = Currency::FromCents(100000);
             asset.rate = 20;
             // The plan is worked out from the same cost, rate and date that the asset carries, so
             // that the two agree when it is saved.
             asset.plan =
                 fixed_assets::PlanDepreciation(
                     {asset.cost, {}, asset.amountToDepreciate, asset.rate, false, asset.date})
                     .plan;
             const fixed_assets::SaveResult saved = fixed_assets::RegisterFixedAsset(asset);
             // Running out of codes is answered as a result, so the case shows the text in the
             // window's place. Were the save to show it as well, the recorder would hold two
             // messages and the comparison would fail.
             if (saved == fixed_assets::SaveResult::IdsExhausted)
                 core::Refuse(
                     fixed_assets::SaveResultText(saved, fixed_assets::SaveWindow::Registration));
             return TakenWhen(saved == fixed_assets::SaveResult::Saved, counter);
         },
         "Codici dei beni ammortizzabili esauriti"},
        {"a withholding entry", "mra", 99999999, 1,
         [](const char* counter) {
             const withholding_tax::EntrySave saved =
                 withholding_tax::RegisterEntry({QStringLiteral("15/03/") + core::gYear,
                                                 "BIANCHI SPA", 1000, 20, 0, "Consulenza"});
             if (saved.result == withholding_tax::EntrySaveResult::Exhausted)
                 core::Refuse(withholding_tax::kNumberingExhausted);
             return TakenWhen(saved.result == withholding_tax::EntrySaveResult::Saved, counter);
         },
         "Numerazione delle ritenute d'acconto esaurita" + full},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prepare();
        const QString counter = QString::fromLatin1(c.counter);
        // The highest setting at which the save still starts inside the series but cannot finish,
        // or, with one draw, cannot start. For 9999999 and two draws it is 9999998: the first draw
        // would give 9999999, the second 10000000.
        const std::int32_t before = c.last - c.draws + 1;
        SetCounter(counter, before);
        // Taken after the counter is set, so the edge value itself is what must still be there
        // after the refusal.
        const auto unchanged = Everything();
        messages.shown.clear();
        EXPECT_EQ(c.take(c.counter), 0);
        EXPECT_EQ(Everything(), unchanged) << "nothing written, no value spent";
        if (c.told.isEmpty()) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            // Compares the whole list, so the text must be told exactly once and with nothing else
            // beside it.
            EXPECT_EQ(messages.texts(), std::vector<QString>{c.told});
        }
        // The series' words are the saves'; the protocol field's proposal says its own (a free
        // protocol may still be typed).
        if (!c.told.isEmpty() && c.told != documents::ProtocolNumberingFullText()) {
            EXPECT_EQ(core::SeriesFullText(counter), c.told) << "the words of the series";
        }

        messages.shown.clear();
        // One lower, the draws end exactly on the last value: from 9999997, two draws give 9999998
        // and 9999999. The folder is not prepared again, which works because the refused save has
        // left it as it was.
        SetCounter(counter, before - 1);
        EXPECT_EQ(c.take(c.counter), c.last);
        EXPECT_TRUE(messages.shown.empty());
    }
}

}  // namespace
