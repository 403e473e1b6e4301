// The register windows STRIV, STRIA and STRIC: what they show at load, the rules of their
// option boxes, and the definitive store of the progressive after the print.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <utility>

#include "core/records/company_year_records.h"
#include "core/records/vat_code_record.h"
#include "core/records/vat_row_records.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/session_records.h"
#include "core/windows/message_window.h"
#include "core/windows/print_job_wait.h"
#include "core/windows/print_preview_window.h"
#include "core/store/record_calls.h"
#include "isam/isam.h"
#include "platform/number_edit.h"
#include "platform/printers.h"
#include "register_fixture.h"
#include "support/fixtures/damaged_archive.h"
#include "support/fixtures/write_faults.h"
#include "support/pdf_text.h"
#include "support/private_cups.h"
#include "vat_registers/purchase_register.h"
#include "vat_registers/receipts_register.h"
#include "vat_registers/sales_register.h"
#include "vat_registers/windows/register_print_window.h"

namespace vat_registers {
namespace {

// A text that runs over overflow pages: the row holding it can be made unreadable.
const QString kLongText(20000, QLatin1Char('Y'));

const QString kNotStored =
    "La stampa definitiva non è stata registrata: il progressivo del registro non è cambiato.";

bool Grey(const QWidget* field) {
    return field->palette().color(QPalette::Base) == QColor(224, 224, 224);
}

class RegisterWindowTest : public RegisterTest {
protected:
    // Invoices 1 to n of the 10th, one row each.
    void AddInvoices(int n) {
        for (int i = 1; i <= n; ++i) {
            AddRow(Sale(QString::number(i).rightJustified(5, '0'), 10, "22", 100, 22));
        }
    }

    // Prints the month from the window "STRIV", "STRIA" or "STRIC", definitive where the window
    // has the box; what was told and printed before is let go.
    DefinitiveStore PrintDefinitive(const char* name) {
        std::unique_ptr<RegisterPrintWindow> window;
        const QString kind = QString::fromLatin1(name);
        if (kind == "STRIV") window = std::make_unique<STRIV>();
        if (kind == "STRIA") window = std::make_unique<STRIA>();
        if (kind == "STRIC") window = std::make_unique<STRIC>();
        window->show();
        if (window->text2 != nullptr) window->Check1->click();  // "Stampa definitiva"
        messages.shown.clear();
        printed.clear();
        window->command1->click();
        return window->lastStore();
    }
};

// The register windows with the progressive a definitive print stores ("" for none).
struct RegisterWindowCase {
    const char* window;
    const char* counter;
};
constexpr RegisterWindowCase kRegisterWindows[] = {
    {"STRIV", "regiv1"},
    {"STRIA", "regia1"},
    {"STRIC", ""},
};

TEST_F(RegisterWindowTest, TheOptionRulesOfTheHeadingAndNumberingBoxes) {
    STRIV sales;
    EXPECT_EQ(sales.windowTitle(), "Stampa registro iva vendite");
    EXPECT_TRUE(sales.mese[3]->isChecked());  // the clock's month
    EXPECT_TRUE(sales.Check3->isChecked());
    EXPECT_TRUE(sales.Check4->isEnabled());
    EXPECT_FALSE(sales.text10->isEnabled());
    EXPECT_TRUE(Grey(sales.text10));
    EXPECT_FALSE(sales.Check5->isEnabled());
    EXPECT_EQ(sales.Check5->text(), "Stampa: 2026/numero");
    ASSERT_NE(sales.Check9, nullptr);

    sales.Check4->setChecked(true);
    EXPECT_TRUE(sales.text10->isEnabled());
    EXPECT_FALSE(Grey(sales.text10));
    EXPECT_TRUE(sales.Check5->isEnabled());
    sales.text10->setValue(5);
    sales.Check5->setChecked(true);

    // Unticking the heading unticks and disables both boxes and greys the sheet number.
    sales.Check3->setChecked(false);
    EXPECT_FALSE(sales.Check4->isChecked());
    EXPECT_FALSE(sales.Check4->isEnabled());
    EXPECT_FALSE(sales.Check5->isChecked());
    EXPECT_FALSE(sales.Check5->isEnabled());
    EXPECT_FALSE(sales.text10->isEnabled());
    EXPECT_TRUE(Grey(sales.text10));
    EXPECT_EQ(sales.text10->value(), 5);  // the number stays
    // Ticking it again enables only the numbering box, still unticked.
    sales.Check3->setChecked(true);
    EXPECT_TRUE(sales.Check4->isEnabled());
    EXPECT_FALSE(sales.Check4->isChecked());
    EXPECT_FALSE(sales.Check5->isEnabled());

    STRIA purchases;
    EXPECT_EQ(purchases.Check9, nullptr);
    STRIC receipts;
    EXPECT_EQ(receipts.windowTitle(), "Stampa registro iva corrispettivi");
    EXPECT_EQ(receipts.headingBox(), receipts.Check1);
    EXPECT_EQ(receipts.Check1->text(), "Intestazione azienda ");
    EXPECT_EQ(receipts.text2, nullptr);
    EXPECT_EQ(receipts.Label2, nullptr);
    receipts.Check4->setChecked(true);
    receipts.Check1->setChecked(false);
    EXPECT_FALSE(receipts.Check4->isEnabled());
    EXPECT_FALSE(receipts.Check5->isEnabled());
    EXPECT_FALSE(receipts.Options().companyHeading);
}

TEST_F(RegisterWindowTest, TheLoadShowsTheNextNumberAndTheLastMonthPrinted) {
    {
        STRIV fresh;
        EXPECT_EQ(fresh.text2->text(), "1");
        EXPECT_EQ(fresh.Label2->text(), "");
    }
    SetCounter("regiv1", 40, "03");
    SetCounter("regia1", 12, "11");
    STRIV sales;
    EXPECT_EQ(sales.text2->text(), "41");
    EXPECT_EQ(sales.Label2->text(), "Marzo");
    STRIA purchases;
    EXPECT_EQ(purchases.text2->text(), "13");
    EXPECT_EQ(purchases.Label2->text(), "Novembre");
    EXPECT_TRUE(messages.shown.empty());

    // A progressive that cannot be read is reported; the window shows 1 and no month, not
    // what another counter read last holds.
    ASSERT_EQ(core::store::Remove<core::CounterRecord>("regiv1"), 0);
    SetCounter("regiv2", 77, "05");
    ASSERT_EQ(CounterValue("regiv2"), 77);
    STRIV missing;
    EXPECT_EQ(missing.text2->text(), "1");
    EXPECT_EQ(missing.Label2->text(), "");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains("Posizione:  805"))
        << messages.shown[0].text.toStdString();
    ASSERT_EQ(core::store::Remove<core::CounterRecord>("regia1"), 0);
    STRIA missingPurchases;
    EXPECT_EQ(missingPurchases.text2->text(), "1");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].text.contains("Posizione:  835"))
        << messages.shown[1].text.toStdString();
}

TEST_F(RegisterWindowTest, ADefinitivePrintOnThePdfPrinterStoresMonthAndLastNumber) {
    AddInvoices(40);
    core::SetPrintGlobals(core::store::SessionParameters());  // the installed page set-up
    platform::SetPrintTarget(nullptr);
    platform::SetCurrentPrinter(platform::PdfPrinterName());
    STRIV window;
    window.Check1->setChecked(true);
    window.Check4->setChecked(true);
    window.text10->setValue(21);
    window.command1->click();
    EXPECT_EQ(window.lastStore(), DefinitiveStore::Stored);
    const core::CounterRecord stored = StoredCounter("regiv1");
    EXPECT_EQ(stored.counterValue, 40);
    EXPECT_EQ(stored.counterText, "03");
    // The window shows what it stored, as its next opening would: a further definitive
    // print continues the numbering.
    EXPECT_EQ(window.text2->text(), "41");
    EXPECT_EQ(window.Label2->text(), "Marzo");

    // The PDF has one sheet for each sheet number, and reads back the register's lines.
    const QStringList files = QDir(core::gDataDir + "Temp").entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QStringList pages = testsupport::PdfPages(core::gDataDir + "Temp/" + files[0]);
    ASSERT_EQ(pages.size(), 3);
    std::vector<QStringList> sheets;
    for (const QString& page : pages) {
        QStringList lines;
        for (const QString& line : testsupport::PageLines(page)) lines << line.simplified();
        sheets.push_back(lines);
    }
    const QString name = core::store::CompanyInUse().companyName.simplified();
    for (int sheet = 0; sheet < 3; ++sheet) {
        EXPECT_TRUE(sheets[sheet].contains(name + " " + QString::number(21 + sheet))) << sheet;
    }
    EXPECT_TRUE(sheets[0].contains("00019 10/03/2026 19 10/03/2026"));
    EXPECT_TRUE(sheets[1].contains("00020 10/03/2026 20 10/03/2026"));
    EXPECT_TRUE(sheets[2].contains("T O T A L I"));
}

TEST_F(RegisterWindowTest, ASecondDefinitivePrintFromTheSameWindowContinuesTheNumbering) {
    // Invoices 1 and 2 in January, 3 and 4 in February, on the 10th.
    const auto sale = [this](const QString& number, const QString& month) {
        core::SalesVatRowRecord row = Sale(number, 10, "22", 100, 22);
        row.registrationMonth = month;
        row.documentDate = row.registrationDate = "10/" + month + "/2026";
        row.registerKey = "2026" + month + "10" + number;
        AddRow(row);
    };
    sale("00001", "01");
    sale("00002", "01");
    sale("00003", "02");
    sale("00004", "02");
    STRIV window;
    window.show();
    window.Check1->click();  // "Stampa definitiva"
    for (const int month : {1, 2}) {
        SCOPED_TRACE(month);
        window.mese[month]->click();
        window.command1->click();
        EXPECT_EQ(window.lastStore(), DefinitiveStore::Stored);
    }
    const core::CounterRecord stored = StoredCounter("regiv1");
    EXPECT_EQ(stored.counterValue, 4);
    EXPECT_EQ(stored.counterText, "02");
    EXPECT_EQ(window.text2->text(), "5");
    EXPECT_EQ(window.Label2->text(), "Febbraio");
    // February's invoices carry the numbers 3 and 4 of the register, after January's.
    ASSERT_EQ(printed.size(), 2u);
    const QStringList february = printed[1].pages.front().Texts();
    EXPECT_TRUE(february.contains("00003 10/02/2026      3 10/02/2026"))
        << february.join('\n').toStdString();
    EXPECT_TRUE(february.contains("00004 10/02/2026      4 10/02/2026"))
        << february.join('\n').toStdString();

    // The purchase register moves on the same way; a month without documents keeps the number.
    STRIA purchases;
    purchases.Check1->setChecked(true);
    purchases.text2->setValue(7);
    purchases.mese[1]->click();
    purchases.command1->click();
    EXPECT_EQ(purchases.lastStore(), DefinitiveStore::Stored);
    EXPECT_EQ(StoredCounter("regia1").counterValue, 6);
    EXPECT_EQ(StoredCounter("regia1").counterText, "01");
    EXPECT_EQ(purchases.text2->text(), "7");
    EXPECT_EQ(purchases.Label2->text(), "Gennaio");
}

TEST_F(RegisterWindowTest, ThePurchaseRegistersLastColumnReadsBackWholeFromThePdf) {
    AddRow(Purchase("00012", 10, "22", 1000, 220));
    core::PurchaseVatRowRecord cost;  // an amount outside VAT ends at column 98
    cost.registrationMonth = "03";
    cost.registrationDate = "10/03/2026";
    cost.nonVatAmount = 1234.56;
    cost.description = "Iva indetraibile";
    cost.registerKey = "2026031000012";
    AddRow(cost);
    core::SetPrintGlobals(core::store::SessionParameters());  // the installed page set-up
    platform::SetPrintTarget(nullptr);
    platform::SetCurrentPrinter(platform::PdfPrinterName());
    STRIA window;
    window.command1Click();
    const QStringList files = QDir(core::gDataDir + "Temp").entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QStringList pages = testsupport::PdfPages(core::gDataDir + "Temp/" + files[0]);
    ASSERT_EQ(pages.size(), 2);  // the register and its summary page
    QStringList lines;
    for (const QString& line : testsupport::PageLines(pages[0])) lines << line.simplified();
    EXPECT_TRUE(lines.contains("Iva indetraibile 1234,56")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Totale: 1234,56")) << lines.join('\n').toStdString();
}

TEST_F(RegisterWindowTest, NothingIsStoredWhenTheDocumentDidNotGoOut) {
    AddInvoices(3);
    SetCounter("regiv1", 9, "02");
    const struct {
        const char* what;
        bool preview;
        const char* button;  // pressed in the preview
        bool printerWorks;
        DefinitiveStore outcome;
    } cases[] = {
        {"Annulla in the preview", true, "command3", true, DefinitiveStore::Refused},
        {"a failed print", false, "", false, DefinitiveStore::Refused},
        {"Stampa in the preview", true, "command1", true, DefinitiveStore::Stored},
    };
    for (const auto& c : cases) {
        SetCounter("regiv1", 9, "02");
        messages.shown.clear();
        printerWorks = c.printerWorks;
        onPreview = [&](core::ANTEP& preview) {
            preview.findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        };
        STRIV window;
        window.Check1->setChecked(true);
        window.Check2->setChecked(c.preview);
        window.command1Click();
        EXPECT_EQ(window.lastStore(), c.outcome) << c.what;
        const core::CounterRecord stored = StoredCounter("regiv1");
        if (c.outcome == DefinitiveStore::Stored) {
            EXPECT_EQ(stored.counterValue, 12) << c.what;
            EXPECT_EQ(stored.counterText, "03") << c.what;
        } else {
            EXPECT_EQ(stored.counterValue, 9) << c.what;
            EXPECT_EQ(stored.counterText, "02") << c.what;
            ASSERT_FALSE(messages.shown.empty()) << c.what;
            EXPECT_EQ(messages.shown.back().text, kNotStored) << c.what;
            EXPECT_EQ(messages.shown.back().style, core::kStyleExclamation);
            EXPECT_EQ(messages.shown.back().title, "Attenzione");
        }
    }
}

// A definitive print on a CUPS printer stores the progressive only when CUPS reports the job
// completed, or, for a job still waiting at the bound, when the user answers "SI"; a queue that
// refuses, cancels or aborts the job, a chosen queue deleted (even with another queue as the
// default) and a server that never answers store nothing and say so.
TEST_F(RegisterWindowTest, TheProgressiveIsStoredOnlyWhenThePagesCameOut) {
    PrivateCups cups;
    ASSERT_TRUE(cups.Started()) << cups.Error().toStdString();
    AddInvoices(3);
    platform::SetPrintTarget(nullptr);
    using Queue = PrivateCups::Queue;
    const QString failed = "Non è stato possibile stampare il documento sulla stampante Ufficio.";
    const QString gone =
        "La stampante Ufficio non è più disponibile: il documento è stato "
        "salvato nel file ";
    const QString question = core::PrintedPagesQuestion("Ufficio");
    enum class Then { Nothing, Refuse, Delete, Silence };
    const struct {
        const char* what;
        Queue queue;
        Then then;
        std::chrono::milliseconds bound;  // how long the program follows the job
        std::deque<int> answers;
        bool stored;
        std::vector<QString> shown;  // the start of each message, in order
    } cases[] = {
        {"printed", Queue::Prints, Then::Nothing, std::chrono::minutes(5), {}, true, {}},
        {"refused",
         Queue::Holds,
         Then::Refuse,
         std::chrono::minutes(5),
         {},
         false,
         {failed, kNotStored}},
        {"cancelled at the device",
         Queue::CancelsAtDevice,
         Then::Nothing,
         std::chrono::minutes(5),
         {},
         false,
         {failed, kNotStored}},
        {"aborted",
         Queue::Aborts,
         Then::Nothing,
         std::chrono::minutes(5),
         {},
         false,
         {failed, kNotStored}},
        {"held, pages out",
         Queue::Holds,
         Then::Nothing,
         std::chrono::milliseconds(0),
         {core::kAnswerYes},
         true,
         {question}},
        {"held, no pages",
         Queue::Holds,
         Then::Nothing,
         std::chrono::milliseconds(0),
         {core::kAnswerNo},
         false,
         {question, failed, kNotStored}},
        {"deleted",
         Queue::Prints,
         Then::Delete,
         std::chrono::minutes(5),
         {},
         false,
         {gone, kNotStored}},
        {"server silent",
         Queue::Prints,
         Then::Silence,
         std::chrono::minutes(5),
         {},
         false,
         {gone, kNotStored}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetCounter("regiv1", 9, "02");
        messages.shown.clear();
        messages.answers = c.answers;
        core::SetPrintWaitBound(c.bound);
        ASSERT_TRUE(cups.AddQueue("Magazzino", Queue::Prints));
        ASSERT_TRUE(cups.SetDefault("Magazzino"));
        ASSERT_TRUE(cups.AddQueue("Ufficio", c.queue));
        platform::SetCurrentPrinter("Ufficio");
        const int jobsBefore = cups.JobTitles("Ufficio").size();
        if (c.then == Then::Refuse) {
            ASSERT_TRUE(cups.RejectJobs("Ufficio"));
        } else if (c.then == Then::Delete) {
            ASSERT_TRUE(cups.DeleteQueue("Ufficio"));
        } else if (c.then == Then::Silence) {
            ASSERT_TRUE(cups.NeverAnswer());
        }
        STRIV window;
        window.Check1->setChecked(true);
        window.Check2->setChecked(false);
        window.command1Click();
        if (c.then == Then::Silence) cups.AnswerAgain();

        EXPECT_EQ(window.lastStore(),
                  c.stored ? DefinitiveStore::Stored : DefinitiveStore::Refused);
        const core::CounterRecord stored = StoredCounter("regiv1");
        EXPECT_EQ(stored.counterValue, c.stored ? 12 : 9);
        EXPECT_EQ(stored.counterText, c.stored ? "03" : "02");
        ASSERT_EQ(messages.shown.size(), c.shown.size()) << messages.texts().front().toStdString();
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_TRUE(messages.shown[i].text.startsWith(c.shown[i]))
                << messages.shown[i].text.toStdString();
        }
        const int jobsTaken =
            c.then == Then::Refuse || c.then == Then::Delete || c.then == Then::Silence ? 0 : 1;
        if (c.then != Then::Delete) {
            EXPECT_EQ(cups.JobTitles("Ufficio").size(), jobsBefore + jobsTaken);
        }
        EXPECT_TRUE(cups.JobTitles("Magazzino").isEmpty());  // never another printer
    }
    core::SetPrintWaitBound(std::chrono::seconds(30));
}

// "&Non attendere" in the wait window stops following the job: the user is asked at once.
TEST_F(RegisterWindowTest, StoppingTheWaitAsksWhetherThePagesCameOut) {
    PrivateCups cups;
    ASSERT_TRUE(cups.Started()) << cups.Error().toStdString();
    AddInvoices(3);
    platform::SetPrintTarget(nullptr);
    ASSERT_TRUE(cups.AddQueue("Ufficio"));  // stopped: the job waits
    platform::SetCurrentPrinter("Ufficio");
    SetCounter("regiv1", 9, "02");
    messages.answers = {core::kAnswerYes};
    QStringList waitTexts;
    QTimer stopWaiting;
    QObject::connect(&stopWaiting, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* wait = qobject_cast<core::STAMPAATT*>(widget);
            if (!wait || !wait->isVisible()) continue;
            waitTexts << wait->Label1->text();
            QTest::mouseClick(wait->command1, Qt::LeftButton);
        }
    });
    stopWaiting.start(20);
    STRIV window;
    window.Check1->setChecked(true);
    window.Check2->setChecked(false);
    window.command1Click();
    stopWaiting.stop();

    EXPECT_EQ(waitTexts, QStringList({"Attesa della stampa sulla stampante Ufficio..."}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, core::PrintedPagesQuestion("Ufficio"));
    EXPECT_EQ(messages.shown[0].style, core::kStyleQuestionNoDefault);
    EXPECT_EQ(window.lastStore(), DefinitiveStore::Stored);
    EXPECT_EQ(StoredCounter("regiv1").counterText, "03");
}

TEST_F(RegisterWindowTest, SheetNumberingFromZeroIsRefusedBeforeAnythingIsPrinted) {
    AddInvoices(3);
    STRIV window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.Check1->setChecked(true);
    window.Check4->setChecked(true);
    window.command1->setFocus();
    window.command1Click();
    EXPECT_EQ(QApplication::focusWidget(), window.text10);  // back to the sheet number
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Il numero di pagina iniziale non può essere zero");
    EXPECT_EQ(messages.shown[0].style, core::kStyleExclamation);
    EXPECT_EQ(messages.shown[0].title, "Errore");
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(StoredCounter("regiv1").counterText, "");
}

TEST_F(RegisterWindowTest, GapNoticesAreShownBeforeTheDocumentIsPrinted) {
    AddRow(Sale("00005", 10, "22", 100, 22));
    AddRow(Sale("00008", 10, "22", 100, 22));
    STRIV window;
    window.command1Click();
    ASSERT_GE(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Salto fattura dal numero: 5- 8");
    EXPECT_EQ(messages.shown[0].style, core::kStyleInformation);
    EXPECT_EQ(messages.shown[0].title, "Vemla");
    EXPECT_EQ(printed.size(), 1u);
}

// Two rows within the money type whose sum is not: the register says so, and neither prints
// nor stores its progressive.
TEST_F(RegisterWindowTest, ASumBeyondTheMoneyTypeIsReportedAndNothingIsPrintedOrStored) {
    const core::store::testing::UnjudgedWrites planting;  // planted past the store's judgement
    AddRow(Sale("00001", 10, "22", 5e14, 1.1e14));
    AddRow(Sale("00002", 10, "22", 5e14, 1.1e14));
    const core::CounterRecord before = StoredCounter("regiv1");
    STRIV window;
    window.Check1->setChecked(true);
    bool previewed = false;
    onPreview = [&](core::ANTEP&) { previewed = true; };
    window.Check2->setChecked(true);
    window.command1Click();
    EXPECT_FALSE(previewed);
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(window.lastStore(), DefinitiveStore::Refused);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[0].text.startsWith("Importo fuori limite"))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(messages.shown[1].text, kNotStored);
    EXPECT_EQ(StoredCounter("regiv1").counterValue, before.counterValue);
    EXPECT_EQ(StoredCounter("regiv1").counterText, before.counterText);
}

// A line that cannot be read after ten that can: the failure is told, and the register makes
// no paper of the ten lines read before it (no preview, nothing printed), and its definitive
// print is refused naming the archive.
TEST_F(RegisterWindowTest, ARegisterLineThatCannotBeReadMakesNoPaperAndNothingIsStored) {
    AddInvoices(10);
    core::SalesVatRowRecord damaged = Sale("00011", 10, "22", 100, 22);
    damaged.description = kLongText;
    AddRow(damaged);
    AddRow(Sale("00012", 10, "22", 100, 22));
    testsupport::DamageOverflowPages(core::YearArchiveName("iv") + ".ISD");

    STRIV window;
    window.Check1->setChecked(true);
    onPreview = [](core::ANTEP& preview) { preview.command1->click(); };
    window.Check2->setChecked(true);
    window.command1Click();
    EXPECT_EQ(window.lastStore(), DefinitiveStore::Refused);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[0].text.contains("Posizione:  806"))
        << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[0].text.contains("iva vendite"))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(messages.shown[1].text,
              "La stampa definitiva non è stata registrata: il progressivo del registro non è "
              "cambiato, perché non è stato possibile leggere l'archivio \"iva vendite\".");
    EXPECT_EQ(messages.shown[1].title, "Attenzione");
    EXPECT_EQ(StoredCounter("regiv1").counterText, "");
    EXPECT_TRUE(printed.empty());  // neither previewed nor printed
}

TEST_F(RegisterWindowTest, EachRegisterReportsItsFailuresAtItsOwnPositions) {
    // A code table row that cannot be read and a line that cannot be read, which ends the
    // list; a line whose code the table lacks is no archive error (it is left out, and told so
    // once by the print).
    const struct {
        const char* archive;
        RegisterPrintModel (*build)(const RegisterPrintOptions&);
        const char* positions[2];
    } cases[] = {
        {"iv", &BuildSalesRegister, {"Posizione:  784", "Posizione:  806"}},
        {"ia", &BuildPurchaseRegister, {"Posizione:  814", "Posizione:  836"}},
        {"ic", &BuildReceiptsRegister, {"Posizione:  844", "Posizione:  863"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        ClearRegisters();
        SetCode(7, {}, 0);
        ASSERT_EQ(core::store::Remove<core::VatCodeRecord>("07"), 0);
        const QString archive = QString::fromLatin1(c.archive);
        if (archive == "iv") {
            AddRow(Sale("00001", 10, "ZZ", 100, 22));
            core::SalesVatRowRecord damaged = Sale("00002", 11, "22", 100, 22);
            damaged.description = kLongText;
            AddRow(damaged);
            AddRow(Sale("00003", 12, "22", 100, 22));
        } else if (archive == "ia") {
            AddRow(Purchase("00001", 10, "ZZ", 100, 22));
            core::PurchaseVatRowRecord damaged = Purchase("00002", 11, "22", 100, 22);
            damaged.description = kLongText;
            AddRow(damaged);
            AddRow(Purchase("00003", 12, "22", 100, 22));
        } else {
            AddRow(Receipt(10, "Incasso", "ZZ", 100, 22));
            AddRow(Receipt(11, kLongText, "22", 100, 22));
            AddRow(Receipt(12, "Incasso", "22", 100, 22));
        }
        testsupport::DamageOverflowPages(core::YearArchiveName(archive) + ".ISD");
        messages.shown.clear();
        const RegisterPrintModel model = c.build(March());
        ASSERT_EQ(messages.shown.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(messages.shown[i].text.contains(c.positions[i]))
                << messages.shown[i].text.toStdString();
        }
        EXPECT_FALSE(model.registerRead);
        EXPECT_EQ(model.leftOut.codes().size(), 1u);
    }
    SetCode(7, {}, 0);
}

// A line's code is the table's whatever blanks surround either and whatever the letters' case:
// each register prints the code's description beside the line and sums the line under the code,
// leaving nothing out.
TEST_F(RegisterWindowTest, ALinesCodeIsTheTablesWithBlanksAroundAndInAnotherCase) {
    const core::store::testing::UnjudgedWrites planting;  // planted past the store's judgement
    const struct {
        const char* archive;
        RegisterPrintModel (*build)(const RegisterPrintOptions&);
    } registers[] = {
        {"iv", &BuildSalesRegister},
        {"ia", &BuildPurchaseRegister},
        {"ic", &BuildReceiptsRegister},
    };
    for (const vat_codes::SameCode& c : vat_codes::kSameCodes) {
        SCOPED_TRACE(std::string(c.table) + "|" + c.line);
        ClearRegisters();
        SetCode(1, QString::fromLatin1(c.table), 22, 0, "Iva 22%");
        const QString line = QString::fromLatin1(c.line);
        AddRow(Sale("00001", 10, line, 100, 22));
        AddRow(Purchase("00001", 10, line, 100, 22));
        AddRow(Receipt(10, "Incasso", line, 100, 22));
        for (const auto& r : registers) {
            SCOPED_TRACE(r.archive);
            const RegisterPrintModel model = r.build(March());
            EXPECT_TRUE(model.leftOut.empty());
            QStringList lines;
            for (const platform::TextPage& page : model.pages) lines << page.Texts();
            const auto noted = [&](const QString& text) {
                return text.contains("Iva 22%") && text.contains("122,00");
            };
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), noted))
                << lines.join('\n').toStdString();
            const auto summed = [&](const QString& text) {
                return text.startsWith("22  ") && text.contains("100,00") && text.contains("22,00");
            };
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), summed))
                << lines.join('\n').toStdString();
        }
    }
    SetCode(1, "22", 22, 0, "Iva 22%");
    EXPECT_TRUE(messages.shown.empty());
}

// A row whose code is blanks alone is a row outside VAT, as one without a code: printed without a
// note, summed under no code, left out of nothing, and a definitive print is stored.
TEST_F(RegisterWindowTest, ACodeOfBlanksIsTheEmptyCode) {
    for (const char* empty : {"", " ", "  "}) {
        SCOPED_TRACE(std::string("\"") + empty + "\"");
        ClearRegisters();
        AddRow(Sale("00001", 10, "22", 100, 22));
        AddRow(Sale("00001", 10, empty, 200, 44));
        AddRow(Purchase("00001", 10, "22", 100, 22));
        AddRow(Purchase("00001", 10, empty, 200, 44));
        AddRow(Receipt(10, "Incasso", "22", 100, 22));
        AddRow(Receipt(10, "Incasso", empty, 200, 44));
        for (const RegisterWindowCase& c : kRegisterWindows) {
            SCOPED_TRACE(c.window);
            const bool definitive = *c.counter != '\0';
            if (definitive) SetCounter(c.counter, 0);
            EXPECT_EQ(PrintDefinitive(c.window),
                      definitive ? DefinitiveStore::Stored : DefinitiveStore::NotAsked);
            EXPECT_EQ(messages.texts(), std::vector<QString>{});
            if (definitive) {
                EXPECT_EQ(StoredCounter(c.counter).counterText, "03");
            }
            ASSERT_FALSE(printed.empty());
            const QStringList lastPage = printed.back().pages.back().Texts();
            const QString pages = lastPage.join('\n');
            EXPECT_FALSE(pages.contains("Esclusi")) << pages.toStdString();
            const auto summed = [&](const QString& text) {  // the code's row: its line alone
                return text.startsWith("22  ") && text.contains("100,00") &&
                       text.contains("22,00");
            };
            EXPECT_TRUE(std::any_of(lastPage.begin(), lastPage.end(), summed))
                << pages.toStdString();
        }
    }
}

// Two rows of one document whose code is not in the table are printed but left out of the totals
// by code: each register says once which code and how many lines, on the screen and on the paper
// under its totals, and a definitive print stores no progressive and says why. With the code put
// back in the table the rows count in the totals and the definitive print is stored.
TEST_F(RegisterWindowTest, ALineWhoseCodeIsNotInTheTableIsToldAndNoDefinitiveIsStored) {
    const QString leftOut =
        "Righe non comprese nei totali perché il loro codice Iva non è nella tabella dei codici "
        "Iva: \"X9\" 2 righe.";
    for (const auto& [taxable, vat] : {std::pair{9113.67, 911.37}, std::pair{100.0, 10.0}}) {
        AddRow(Sale("00001", 10, "X9", taxable, vat));
        AddRow(Purchase("00001", 10, "X9", taxable, vat));
        AddRow(Receipt(10, "Incasso", "X9", taxable, vat));
    }
    AddRow(Sale("00002", 11, "22", 100, 22));
    AddRow(Purchase("00002", 11, "22", 100, 22));
    AddRow(Receipt(11, "Incasso", "22", 100, 22));
    const QString notStored =
        "La stampa definitiva non è stata registrata: il progressivo del registro non è cambiato, "
        "perché ci sono righe con codici Iva non presenti nella tabella dei codici Iva: \"X9\".";
    const QString printedLeftOut =
        "Esclusi dai totali: 2 righe con codici IVA non in tabella: \"X9\" 2 righe";
    const auto summed = [&] {  // the two rows in the totals by code, grouped as they print
        return !printed.empty() &&
               printed.back().pages.back().Texts().join('\n').contains("9.213,67");
    };
    for (const auto& c : kRegisterWindows) {
        SCOPED_TRACE(c.window);
        const bool definitive = *c.counter != '\0';
        const DefinitiveStore store = PrintDefinitive(c.window);
        const std::vector<QString> told = definitive ? std::vector<QString>{leftOut, notStored}
                                                     : std::vector<QString>{leftOut};
        EXPECT_EQ(messages.texts(), told);
        ASSERT_FALSE(printed.empty());
        const QStringList lastPage = printed.back().pages.back().Texts();
        EXPECT_EQ(lastPage.back(), printedLeftOut) << lastPage.join('\n').toStdString();
        EXPECT_EQ(store, definitive ? DefinitiveStore::Refused : DefinitiveStore::NotAsked);
        if (definitive) {
            EXPECT_EQ(StoredCounter(c.counter).counterText, "");
        }
        EXPECT_FALSE(summed());
    }

    SetCode(7, "X9", 10, 0, "Iva 10%");
    for (const auto& c : kRegisterWindows) {
        SCOPED_TRACE(c.window);
        const bool definitive = *c.counter != '\0';
        EXPECT_EQ(PrintDefinitive(c.window),
                  definitive ? DefinitiveStore::Stored : DefinitiveStore::NotAsked);
        EXPECT_EQ(messages.texts(), std::vector<QString>{});
        if (definitive) {
            EXPECT_EQ(StoredCounter(c.counter).counterText, "03");
        }
        EXPECT_TRUE(summed());
        EXPECT_FALSE(printed.back().pages.back().Texts().join('\n').contains("Esclusi"));
    }
}

TEST_F(RegisterWindowTest, AFailedWriteOfTheStoreIsReportedAndLeavesTheProgressive) {
    AddInvoices(3);
    STRIV window;
    window.Check1->setChecked(true);
    // The store makes two write calls: the record, then the flush of the counters.
    SetCounter("regiv1", 9, "02");
    messages.shown.clear();
    // The run answers nothing: a failed flush leaves the record stored.
    FailEachWrite(
        2, [&] { window.command1Click(); },
        [&](int n) {
            ASSERT_FALSE(messages.shown.empty());
            EXPECT_TRUE(messages.texts()[1].contains("Posizione:  804"))
                << messages.texts()[1].toStdString();
            const core::CounterRecord stored = StoredCounter("regiv1");
            if (n == 1) {  // the record was not written
                EXPECT_EQ(window.lastStore(), DefinitiveStore::Failed);
                EXPECT_EQ(stored.counterValue, 9);
                EXPECT_EQ(stored.counterText, "02");
                EXPECT_EQ(messages.shown.back().text, kNotStored);
            } else {  // written; the flush's failure is reported
                EXPECT_EQ(window.lastStore(), DefinitiveStore::Stored);
                EXPECT_EQ(stored.counterValue, 3);
                EXPECT_EQ(stored.counterText, "03");
                EXPECT_NE(messages.shown.back().text, kNotStored);
            }
            SetCounter("regiv1", 9, "02");
            messages.shown.clear();
        },
        isam::kDiskError);
    EXPECT_EQ(window.lastStore(), DefinitiveStore::Stored);
}

}  // namespace
}  // namespace vat_registers
