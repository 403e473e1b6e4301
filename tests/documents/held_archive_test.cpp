// The document saves while another workstation is stopped inside its own save over one archive
// they read (isam::test::HeldBatch): each is told that archive in use, by name, writes nothing
// and keeps what was typed - never a supplier, an account, a VAT code or a payment term taken
// for one that is not there - and once the other workstation lets go the same save is made.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>
#include <optional>

#include "core/archive_status.h"
#include "core/session.h"
#include "core/store/open_archives.h"
#include "core/windows/date_field.h"
#include "documents/non_deductible_entry.h"
#include "documents/registration_revision.h"
#include "documents/windows/document_entry_window.h"
#include "documents_fixture.h"
#include "isam/held_batch.h"
#include "platform/amounts.h"
#include "platform/number_edit.h"

namespace documents {
namespace {

class HeldArchiveTest : public DocumentsTest {
protected:
    // Another workstation stopped in its save over the archive of the data folder named by its
    // file name, as the message names it ("2026ABpc", "civa").
    static std::unique_ptr<isam::test::HeldBatch> Hold(const QString& name) {
        return std::make_unique<isam::test::HeldBatch>(
            std::vector<std::string>{(core::gDataDir + name).toStdString()});
    }
};

// A year archive's file name.
QString YearArchive(const char* suffix) {
    return core::gYear + core::gCompanyCode + QString::fromLatin1(suffix);
}

enum class Save { Purchase, NonDeductibleEntry };

struct HeldCase {
    const char* what;
    const char* archive;  // a year archive's suffix, or a common archive's name
    bool yearArchive;
    Save save;
    int linesSaved;  // the purchase register's lines once the save is made
    // An archive the save opens for itself, open already (as another window keeps it) when the
    // other workstation stops: its read, not its open, meets the batch.
    std::optional<core::store::Archive> openBefore = std::nullopt;
};

class HeldSaveTest : public HeldArchiveTest, public ::testing::WithParamInterface<HeldCase> {
protected:
    SaveOutcome RunSave() {
        if (GetParam().save == Save::Purchase) return RegisterDocument(PurchaseInvoice()).outcome;
        return RegisterNonDeductibleVatEntry(
                   {Date("15/03"), QStringLiteral("12"), platform::Currency::FromCents(220),
                    QStringLiteral("Iva indetraibile"), QStringLiteral("Spese varie")})
            .outcome;
    }
};

// The party and the accounts ("pc"), the codes ("civa"), the payment term ("cpag") read before
// the save's locks or inside its batch, and the archives the batch writes ("pr", "sf"): the
// archive named, no refusal, nothing written; the other workstation gone, the same save is made.
TEST_P(HeldSaveTest, ASaveBesideAnotherWorkstationsSaveIsToldInUseNamingTheArchive) {
    const HeldCase& c = GetParam();
    const QString archive = c.yearArchive ? YearArchive(c.archive) : QString::fromLatin1(c.archive);
    {
        std::optional<core::store::OpenArchives> open;
        if (c.openBefore) open.emplace(std::initializer_list<core::store::ArchiveUse>{*c.openBefore});
        const auto held = Hold(archive);
        ASSERT_TRUE(held->holding());
        // Stopped before its locks (NotSaved) or inside its batch (Failed): never refused.
        const SaveOutcome outcome = RunSave();
        EXPECT_TRUE(outcome == SaveOutcome::NotSaved || outcome == SaveOutcome::Failed)
            << static_cast<int>(outcome);
        EXPECT_EQ(messages->texts(), std::vector<QString>{core::ArchiveInUseText(archive)});
        EXPECT_EQ(beeps, 1) << "the message's own, no refusal's";
    }  // the other workstation gone: its save rolled back at the next read
    ExpectNothingWritten();
    messages->shown.clear();
    EXPECT_EQ(RunSave(), SaveOutcome::Saved);
    EXPECT_TRUE(messages->shown.empty()) << messages->texts().front().toStdString();
    EXPECT_EQ(static_cast<int>(PurchaseLines().size()), c.linesSaved);
}

INSTANTIATE_TEST_SUITE_P(
    EveryArchiveRead, HeldSaveTest,
    ::testing::Values(HeldCase{"TheSupplierAndTheAccounts", "pc", true, Save::Purchase, 2},
                      HeldCase{"TheVatCodes", "civa", false, Save::Purchase, 2},
                      HeldCase{"TheSuppliersPaymentTerm", "cpag", false, Save::Purchase, 2,
                               core::store::Archive::PaymentTerms},
                      HeldCase{"TheCounters", "pr", true, Save::Purchase, 2},
                      HeldCase{"TheSupplierDeadlines", "sf", true, Save::Purchase, 2},
                      HeldCase{"TheNonDeductibleEntrysAccount", "pc", true,
                               Save::NonDeductibleEntry, 1}),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.what); });

// A registration to revise whose register could not be read is told in use, never as one that
// another workstation changed, and nothing of it is loaded to be saved again.
TEST_F(HeldArchiveTest, ARevisionWhoseRegisterIsHeldIsToldInUseNotGone) {
    const SaveResult saved = RegisterDocument(PurchaseInvoice());
    ASSERT_EQ(saved.outcome, SaveOutcome::Saved);
    // The registers open already, as the list the revision was chosen from keeps them: the
    // read, not the open, meets the other workstation's batch.
    const core::store::OpenArchives open(DocumentSaveArchives(VatRegister::Purchases,
                                                              deadlines::DeadlineSide::Suppliers));
    const auto held = Hold(YearArchive("ia"));
    ASSERT_TRUE(held->holding());
    const LoadResult load =
        LoadRegistration(DocumentKind::PurchaseInvoice, saved.registrationNumber);
    EXPECT_EQ(load.outcome, LoadOutcome::Failed);
    EXPECT_EQ(messages->texts(), std::vector<QString>{core::ArchiveInUseText(YearArchive("ia"))});
    ASSERT_TRUE(held->Release());
    messages->shown.clear();
    EXPECT_EQ(LoadRegistration(DocumentKind::PurchaseInvoice, saved.registrationNumber).outcome,
              LoadOutcome::Loaded);
    EXPECT_TRUE(messages->shown.empty());
}

class HeldArchiveWindowTest : public HeldArchiveTest {
protected:
    void SetUp() override {
        HeldArchiveTest::SetUp();
        window = std::make_unique<DocumentEntryWindow>(DocumentKind::PurchaseInvoice);
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }
    void TearDown() override {
        window.reset();
        HeldArchiveTest::TearDown();
    }

    // The purchase invoice of the examples typed, the focus on "Registra".
    void TypeInvoice() {
        const auto type = [&](QLineEdit* field, const QString& text) {
            field->setFocus();
            QApplication::processEvents();
            field->setText(text);
        };
        type(window->text1, Date("15/03"));
        type(window->Text7, "12");
        type(window->Text2, "FT 881");
        type(window->text3, Date("10/03"));
        type(window->Text5, "BIANCHI SPA");
        const char* rows[][3] = {{"Merci c/acquisti", "100", "22"}, {"Spese varie", "10,05", "10"}};
        for (int row = 0; row < 2; ++row) {
            type(window->controp[row], rows[row][0]);
            type(window->imponibile[row], rows[row][1]);
            type(window->codiva[row], rows[row][2]);
        }
        window->command1->setFocus();
        QApplication::processEvents();
    }
    // What the window shows of the document typed.
    QStringList Typed() const {
        QStringList texts{window->text1->text(), window->Text7->text(), window->Text2->text(),
                          window->text3->text(), window->Text5->text(), window->Text6->text()};
        for (int row = 0; row < 2; ++row)
            texts << window->controp[row]->text() << window->imponibile[row]->text()
                  << window->codiva[row]->text() << window->importoiva[row]->text();
        return texts;
    }

    std::unique_ptr<DocumentEntryWindow> window;
};

// What the user saw: the purchase window's "Registra" while another workstation's save holds
// the chart. The supplier is not refused: the chart is named in use, the document stays as
// typed with the focus where it was, and once the other save ends "Registra" registers it.
TEST_F(HeldArchiveWindowTest, RegistraBesideASaveHoldingTheChartNamesItAndKeepsTheDocument) {
    TypeInvoice();
    ASSERT_TRUE(messages->shown.empty()) << messages->texts().front().toStdString();
    const QStringList typed = Typed();
    const auto held = Hold(YearArchive("pc"));
    ASSERT_TRUE(held->holding());
    window->command1->click();
    QApplication::processEvents();
    EXPECT_EQ(messages->texts(), std::vector<QString>{core::ArchiveInUseText(YearArchive("pc"))});
    EXPECT_EQ(beeps, 1) << "the message's own, no refusal's";
    EXPECT_FALSE(window->Text5->hasFocus()) << "the supplier is not sent back to as wrong";
    EXPECT_EQ(Typed(), typed);
    ASSERT_TRUE(held->Release());
    messages->shown.clear();
    window->command1->click();
    QApplication::processEvents();
    EXPECT_TRUE(messages->shown.empty()) << messages->texts().front().toStdString();
    EXPECT_EQ(PurchaseLines().size(), 2u);
    EXPECT_EQ(SupplierDeadlines().size(), 2u);
}

// Leaving the supplier, an account or a VAT code while the archive it is looked up in is held:
// told in use, never "Fornitore non trovato" or a refusal's beep, and the focus goes on.
TEST_F(HeldArchiveWindowTest, AFieldLeftBesideASaveHoldingItsArchiveIsToldInUseAndLetGo) {
    const struct {
        const char* what;
        QString archive;
        std::function<QLineEdit*()> field;
        const char* text;
    } cases[] = {
        {"the supplier", YearArchive("pc"), [&] { return window->Text5; }, "BIANCHI SPA"},
        {"an account", YearArchive("pc"), [&] { return window->controp[0]; }, "Merci c/acquisti"},
        {"a VAT code", QStringLiteral("civa"),
         [&] { return static_cast<QLineEdit*>(window->codiva[0]); }, "22"},
    };
    window->text1->setFocus();
    window->text1->setText(Date("15/03"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit* field = c.field();
        beeps = 0;
        field->setFocus();
        QApplication::processEvents();
        field->setText(QString::fromUtf8(c.text));
        const auto held = Hold(c.archive);
        ASSERT_TRUE(held->holding());
        window->Text2->setFocus();  // leaves the field
        QApplication::processEvents();
        EXPECT_EQ(messages->texts(), std::vector<QString>{core::ArchiveInUseText(c.archive)});
        EXPECT_EQ(beeps, 1) << "the message's own, no refusal's";
        EXPECT_TRUE(window->Text2->hasFocus()) << "the focus goes on";
        EXPECT_EQ(field->text(), QString::fromUtf8(c.text));
        messages->shown.clear();
    }
}

}  // namespace
}  // namespace documents
