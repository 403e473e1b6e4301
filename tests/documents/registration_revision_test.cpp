// The revision of a registered document: the load (which only reads), "&Elimina" and the close
// box, "&Registra" replacing the registration in one batch, a failure at each write, a
// registration gone meanwhile, the duplicate checks that pass over the registration's own
// lines, the credit note and sales members, and the choice of window.
#include "documents/registered_document.h"
#include "documents/registration_revision.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <set>

#include "core/counters.h"
#include "core/records/codec.h"
#include "core/records/deadline_records.h"
#include "core/records/vat_row_records.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/windows/date_field.h"
#include "core/windows/message_window.h"
#include "documents/document_save.h"
#include "documents/windows/document_entry_window.h"
#include "documents/windows/registered_windows.h"
#include "documents_fixture.h"
#include "isam/fault_hook.h"
#include "isam/isam.h"
#include "main_window/window_registry.h"
#include "platform/amounts.h"
#include "platform/number_edit.h"
#include "support/child_process.h"
#include "support/fixtures/archive_snapshot.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/record_reads.h"
#include "support/fixtures/write_faults.h"

namespace documents {
namespace {

using platform::Currency;

// A purchase invoice is registered before each of these tests and then revised, either in its
// window, opened by name with the registration number, or by passing what LoadRegistration returns
// to RegisterDocument. The loaded document knows which registration it replaces, so saving it
// removes the old lines and deadlines and writes new ones in one batch. Snapshots of archives and
// counters taken before and after show what a step changed. The window registry has to be filled
// before a window can be shown by name, and SetUp does so. The choice of window by register,
// marker and sign is tested at the end without this fixture.
class RevisionTest : public DocumentsTest {
protected:
    // The purchase invoice without line accounts "00000058" (protocol 12, "FT 881" of 10/03,
    // lines " 59" and " 60", document lines " 9" and " 10"), its two deadlines 00000018
    // (paid) and 00000019, and three deadlines that are not its own.
    void SetUp() override {
        DocumentsTest::SetUp();
        // The registry outlives a single test, so it is emptied before the windows are registered
        // and again in TearDown.
        main_window::ClearWindowRegistry();
        RegisterWindows();
        SetCounter("iv", 57);
        SetCounter("dati", 8);
        const SaveResult saved = RegisterDocument(DocumentOf(DocumentKind::PurchaseInvoiceWithoutAccounts));
        // Revise and several tests name this registration number literally, so a different one
        // stops the test here.
        ASSERT_EQ(saved.registrationNumber, "00000058");
        core::store::OpenArchives supplierDeadlinesOpen({core::store::Archive::SupplierDeadlines});
        core::SupplierDeadlineRecord paid;
        ASSERT_EQ(ReadById("00000018", paid), 0);
        // A payment date is what marks the deadline as paid and leads to the question before it is
        // deleted.
        paid.paymentDate = data->year() + "0420";
        ASSERT_EQ(core::store::Rewrite("00000018", paid), 0);
        // Each of the three differs from the invoice's own deadlines in one thing: the number "FT
        // 882", the supplier "00103" or the date 0101. A deletion that matched on fewer than
        // number, date and supplier would take one of them too.
        for (const auto& [id, number, date, party] :
             {std::tuple{"00000090", "FT 882", "0310", "00101"},
              std::tuple{"00000091", "FT 881", "0310", "00103"},
              std::tuple{"00000092", "FT 881", "0101", "00101"}}) {
            core::SupplierDeadlineRecord other;
            other.documentNumber = number;
            other.documentDate = data->year() + date;
            other.partyCode = party;
            other.amount = 10;
            other.dueDate = data->year() + "0601";
            // The key joins the supplier's code and the due date, so it is built after both are
            // set.
            other.partyDueKey = other.partyCode + other.dueDate;
            ASSERT_EQ(core::store::Add(id, other), 0);
        }
        supplierDeadlinesOpen.Close();
    }
    void TearDown() override {
        main_window::ClearWindowRegistry();
        DocumentsTest::TearDown();
    }

    // The counters a revision may draw.
    static std::map<QString, QString> Counters() {
        return YearSnapshot({}, {"iv", "dati", "scafornrd", "prot1"});
    }
    // Every record of the archives a revision may touch, and the counters.
    static std::map<QString, QString> Now() {
        std::map<QString, QString> now = YearSnapshot({"ia", "tt", "sf"});
        // merge() leaves behind entries whose key is already present, so this relies on counters
        // and records having different keys.
        now.merge(Counters());
        return now;
    }
    std::set<QString> DeadlineIds() {
        std::set<QString> ids;
        for (const auto& [id, due] : SupplierDeadlines()) ids.insert(id);
        return ids;
    }

    // Shows the revision window `name` as the registration browser does, and hands it to `act`
    // while it is shown; answers whether the window had closed when `act` returned.
    bool Revise(const QString& name, const std::function<void(DocumentEntryWindow&)>& act) {
        bool closed = false;
        // The hook receives the dialog in place of a modal loop that would block the test. It
        // shows the dialog, lets the caller act on it and notes whether it closed.
        messages->otherDialogs = [&](QDialog& dialog) {
            dialog.show();
            QApplication::processEvents();
            auto* window = dialog.findChild<DocumentEntryWindow*>();
            // A failed assertion leaves just this lambda. The answer then stays false, as for a
            // window that did not close.
            ASSERT_NE(window, nullptr);
            act(*window);
            // A close that was queued during the action takes effect before visibility is read.
            QApplication::processEvents();
            closed = !dialog.isVisible();
        };
        main_window::ShowModal(name, RegistrationToRevise{"00000058"});
        return closed;
    }
};

TEST_F(RevisionTest, TheLoadFillsTheWindowAndTheCloseBoxChangesNothing) {
    const auto before = Now();
    EXPECT_THROW(main_window::ShowModal("MCFAW2"), main_window::WindowLoadError)
        << "a revision window opens only with the registration to revise";
    const bool closed = Revise("MCFAW2", [&](DocumentEntryWindow& window) {
        EXPECT_FALSE(window.refusedAtLoad());
        EXPECT_EQ(window.text1->text(), Date("15/03"));
        EXPECT_EQ(window.Text7->text(), "12");
        EXPECT_EQ(window.Text2->text(), "FT 881");
        EXPECT_EQ(window.text3->text(), Date("10/03"));
        EXPECT_EQ(window.Text5->text(), "BIANCHI SPA");
        EXPECT_EQ(window.imponibile[0]->text(), "100,00");
        EXPECT_EQ(window.codiva[1]->text(), "10");
        EXPECT_EQ(window.importoiva[1]->text(), "1,01");
        // The two lines fill rows 0 and 1, and the row after them stays blank.
        EXPECT_EQ(window.imponibile[2]->text(), "");
        EXPECT_EQ(window.Text6->text(), "133,06");
        EXPECT_EQ(window.Command2->text(), "&Elimina");
        // Entering a field is what fills in proposals when a new document is typed. The counter
        // "prot1" stands at 12, so a proposal made here would replace the 12 with 13.
        window.text1->setFocus();
        window.Text7->setFocus();
        window.text3->setFocus();
        window.Text5->setFocus();
        EXPECT_EQ(window.text1->text(), Date("15/03")) << "entering a field keeps what was loaded";
        EXPECT_EQ(window.Text7->text(), "12") << "no protocol is proposed";
        EXPECT_EQ(window.text3->text(), Date("10/03"));
        EXPECT_TRUE(messages->shown.empty()) << "its own protocol passes the duplicate check";
        EXPECT_TRUE(Now() == before) << "the load only reads";
        // The entry window sits inside the dialog, so the close goes to the top-level window, as
        // the close box does.
        window.window()->close();
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(Now() == before);
}

TEST_F(RevisionTest, EliminaDeletesTheLinesAndTheirDeadlinesAfterAskingAboutThePaidOne) {
    const auto before = Now();
    const auto counters = Counters();
    // One answer is queued, and the first question uses it. The second run queues none, and its
    // question is then taken as agreed.
    messages->answers = {core::kAnswerNo};
    EXPECT_FALSE(Revise("MCFAW2", [](DocumentEntryWindow& window) { window.Command2->click(); }));
    EXPECT_EQ(messages->texts(), std::vector<QString>({PaidDeadlinesQuestion()}));
    EXPECT_EQ(messages->shown[0].style, core::kStyleQuestionNoDefault);
    EXPECT_TRUE(Now() == before) << "No changes nothing";

    messages->shown.clear();
    EXPECT_TRUE(Revise("MCFAW2", [](DocumentEntryWindow& window) { window.Command2->click(); }));
    EXPECT_TRUE(PurchaseLines().empty());
    // Both deadlines of the invoice are gone, the paid one included, and the three lookalikes are
    // left.
    EXPECT_EQ(DeadlineIds(), (std::set<QString>{"00000090", "00000091", "00000092"}));
    EXPECT_EQ(DocumentLines().size(), 2u) << "the document lines stay";
    // Deleting gives no numbers back: "iv" stays at 60 and "dati" at 10.
    EXPECT_EQ(Counters(), counters);
}

TEST_F(RevisionTest, RegistraReplacesTheRegistrationUnderANewNumber) {
    const auto oldLines = PurchaseLines();
    EXPECT_TRUE(Revise("MCFAW2", [](DocumentEntryWindow& window) { window.command1->click(); }));
    EXPECT_EQ(messages->texts(), std::vector<QString>({PaidDeadlinesQuestion()}));
    const auto lines = PurchaseLines();
    ASSERT_EQ(lines.size(), 2u);
    // The counter "iv" stood at 60, so the new registration is 61 and its lines are 62 and 63. The
    // old ids are not used again.
    for (const auto& [oldId, newId] : {std::pair{" 59", " 62"}, std::pair{" 60", " 63"}}) {
        SCOPED_TRACE(newId);
        ASSERT_EQ(lines.count(newId), 1u);
        // The old record with just its registration number changed is the expected one. Comparing
        // the encoded forms covers the stored fields without naming them one by one.
        core::PurchaseVatRowRecord expected = oldLines.at(oldId);
        expected.registrationNumber = "00000061";
        EXPECT_EQ(core::records::Encode(lines.at(newId)), core::records::Encode(expected));
    }
    const auto documentLines = DocumentLines();
    // The two document lines of the old registration remain beside the two new ones, so readers
    // have to tell them apart by registration number.
    ASSERT_EQ(documentLines.size(), 4u);
    EXPECT_EQ(documentLines.at(" 9").registrationNumber, "00000058");
    EXPECT_EQ(documentLines.at(" 11").registrationNumber, "00000061");
    EXPECT_EQ(documentLines.at(" 12").registrationNumber, "00000061");
    EXPECT_EQ(CounterValue("iv"), 63);
    EXPECT_EQ(CounterValue("dati"), 12);
    EXPECT_EQ(CounterValue("prot1"), 12) << "a revision leaves \"prot1\" alone";
    // The invoice's deadlines 18 and 19 are replaced by 20 and 21, while those that are not its
    // own keep their ids.
    EXPECT_EQ(DeadlineIds(),
              (std::set<QString>{"00000020", "00000021", "00000090", "00000091", "00000092"}));
    // The payment recorded on the old deadline is not carried over, which is why the user is asked
    // first.
    EXPECT_TRUE(SupplierDeadlines().at("00000020").paymentDate.isEmpty());
}

TEST_F(RevisionTest, AFailureAtAnyWriteLeavesTheOldRegistrationWhole) {
    const auto before = Now();
    // One load serves all the attempts. That works because a failed attempt leaves the
    // registration it names in place.
    const LoadResult load = LoadRegistration(DocumentKind::PurchaseInvoiceWithoutAccountsRevision,
                                             "00000058");
    ASSERT_EQ(load.outcome, LoadOutcome::Loaded);
    SaveResult result;
    // The deletions of the old registration are in the same batch as the new writes, so a failure
    // late in the run must bring the old lines and deadlines back.
    FailEachWrite(
        25,  // two lines and four deadlines deleted, then the new registration as ever
        [&] {
            result = RegisterDocument(load.document);
            return result.outcome == SaveOutcome::Saved;
        },
        [&] {
            EXPECT_EQ(result.outcome, SaveOutcome::Failed);
            EXPECT_TRUE(Now() == before);
            messages->shown.clear();
        });

    // In the window: the failure is told, the window stays open with its content.
    TearDown();
    // The window below loads "00000058", so the fixture is built again to be certain that this
    // registration is there. The snapshot has to be taken anew for the same reason.
    SetUp();
    const auto again = Now();
    const bool closed = Revise("MCFAW2", [&](DocumentEntryWindow& window) {
        // The fault is armed until the lambda ends. The third write falls among the six deletions
        // that come first, so the old registration is already partly removed when it strikes.
        isam::testing::WriteFault fault(3, isam::kFailed);
        window.command1->click();
        EXPECT_EQ(window.Text2->text(), "FT 881");
    });
    EXPECT_FALSE(closed);
    EXPECT_EQ(messages->shown.size(), 2u) << "the paid deadlines' question, then the failure";
    EXPECT_TRUE(Now() == again);
}

TEST_F(RevisionTest, ARegistrationChangedElsewhereIsNeitherReplacedNorLoaded) {
    // Loaded before the child removes the lines, so the document in hand is out of date by the
    // time it is saved.
    const LoadResult load = LoadRegistration(DocumentKind::PurchaseInvoiceWithoutAccountsRevision,
                                             "00000058");
    const QString lines = core::gDataDir + data->year() + "ABia";
    ChildProcess child([&](ChildProcess& self) {
        OwnHandle handle(lines);
        // The two results are added so that a single 0 reports both removals.
        self.Send(core::store::Remove<core::PurchaseVatRowRecord>(" 59", handle) +
                  core::store::Remove<core::PurchaseVatRowRecord>(" 60", handle));
    });
    // Waiting for the child's answer makes certain that the lines are gone before the snapshot and
    // the save.
    ASSERT_EQ(child.Receive(), 0);
    const auto before = Now();
    const SaveResult result = RegisterDocument(load.document);
    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    EXPECT_EQ(result.refusal.text, RegistrationGoneText());
    // A flag of its own sets this refusal apart from those the user can correct in the window.
    EXPECT_TRUE(result.registrationGone);
    EXPECT_TRUE(Now() == before);

    // The action still runs although the load was refused, so it can look at the window before it
    // closes.
    EXPECT_TRUE(Revise("MCFAW2", [](DocumentEntryWindow& window) {
        EXPECT_TRUE(window.refusedAtLoad());
    })) << "a load that finds nothing closes the window";
    EXPECT_EQ(messages->texts().back(), RegistrationGoneText());
    EXPECT_TRUE(Now() == before);
}

TEST_F(RevisionTest, AnotherDocumentsProtocolIsRefusedWithTheFocusOnIt) {
    DocumentData other = DocumentOf(DocumentKind::PurchaseInvoice);
    // The invoice being revised holds 12, so 13 belongs to another registration and must be
    // refused when typed into it.
    other.protocol = "13";
    ASSERT_EQ(RegisterDocument(other).outcome, SaveOutcome::Saved);
    const auto before = Now();
    Revise("MCFAW2", [&](DocumentEntryWindow& window) {
        window.Text7->setFocus();
        window.Text7->setText("13");
        // Leaving the protocol field starts the duplicate check. The events are then processed
        // before asking where the focus has ended up.
        window.Text5->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(messages->texts(), std::vector<QString>({"Protocollo già registrato"}));
        EXPECT_TRUE(window.Text7->hasFocus());
        messages->shown.clear();
        // Saving checks the protocol again, and does so before asking about the paid deadline, so
        // the user is not asked about a save that cannot go through.
        window.command1->click();
        QApplication::processEvents();
        EXPECT_EQ(messages->texts(), std::vector<QString>({"Protocollo già registrato"}))
            << "refused before any question";
        EXPECT_TRUE(window.Text7->hasFocus());
    });
    EXPECT_TRUE(Now() == before);
}

TEST_F(RevisionTest, TheCreditNoteAndSalesMembersWriteAndCheckAsTheirRegistrations) {
    // A supplier credit note, revised in MCCA2: positive in the window, negated on disk.
    DocumentData creditNote = DocumentOf(DocumentKind::PurchaseCreditNote);
    // A protocol other than the fixture's 12, which would be refused as already registered.
    creditNote.protocol = "20";
    creditNote.rows = {Row("Merci c/acquisti", 100, "22", 22)};
    creditNote.total = Currency::FromCents(12200);
    const SaveResult registered = RegisterDocument(creditNote);
    ASSERT_EQ(registered.outcome, SaveOutcome::Saved);
    EXPECT_EQ(LoadRegistration(DocumentKind::PurchaseInvoiceRevision, registered.registrationNumber).outcome,
              LoadOutcome::WrongWindow) << "an invoice window would flip its signs";
    EXPECT_EQ(LoadRegistration(DocumentKind::PurchaseInvoiceRevision, "00000058").outcome,
              LoadOutcome::WrongWindow) << "nor does it take a registration without line accounts";
    LoadResult load = LoadRegistration(DocumentKind::PurchaseCreditNoteRevision,
                                       registered.registrationNumber);
    ASSERT_EQ(load.outcome, LoadOutcome::Loaded);
    // The disk holds -100 and the load turns it round, so the window shows 100,00. Saving negates
    // it again, and a load without the turn would swap the sign at each revision.
    EXPECT_EQ(load.document.rows[0].taxableText, "100,00");
    EXPECT_EQ(load.document.total, Currency::FromCents(12200));
    // A copy is emptied, so the loaded document is still whole for the revision that follows.
    DocumentData empty = load.document;
    empty.rows.clear();
    empty.total = {};
    EXPECT_EQ(RegisterDocument(empty).refusal.text, "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA");
    load.document.earlierYearCreditNote = true;
    const SaveResult revised = RegisterDocument(load.document);
    ASSERT_EQ(revised.outcome, SaveOutcome::Saved);
    int lines = 0;
    for (const auto& [id, line] : PurchaseLines()) {
        // No line of the old registration may be left once the new one is written.
        EXPECT_NE(line.registrationNumber, registered.registrationNumber);
        if (line.registrationNumber != revised.registrationNumber) continue;
        ++lines;
        EXPECT_DOUBLE_EQ(line.taxableAmount, -100);
        EXPECT_DOUBLE_EQ(line.vatAmount, -22);
        EXPECT_DOUBLE_EQ(line.earlierYearCreditNote, 1.0);
        // The credit note keeps its protocol 20: its own old lines do not count as a duplicate.
        EXPECT_EQ(line.protocol, "00020");
    }
    EXPECT_EQ(lines, 1);
    for (const auto& [id, line] : DocumentLines())
        if (line.registrationNumber == revised.registrationNumber) {
            EXPECT_EQ(line.taxableText, "100,00") << "as typed";
        }

    // A sales invoice revised in mcfv2: a negative row needs its VAT code.
    const SaveResult sale = RegisterDocument(DocumentOf(DocumentKind::SalesInvoice));
    ASSERT_EQ(sale.outcome, SaveOutcome::Saved);
    LoadResult sales = LoadRegistration(DocumentKind::SalesInvoiceRevision, sale.registrationNumber);
    ASSERT_EQ(sales.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(sales.document.documentNumber, "7");
    EXPECT_EQ(LoadRegistration(DocumentKind::SalesCreditNoteRevision, sale.registrationNumber).outcome,
              LoadOutcome::WrongWindow);
    // The total goes down by the same 10,00, so the missing code is what refuses the document and
    // not an imbalance.
    sales.document.rows.push_back(Row("Ricavi vendite", -10, "", 0));
    sales.document.total -= Currency::FromCents(1000);
    const SaveResult refused = RegisterDocument(sales.document);
    EXPECT_EQ(refused.refusal.text, "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA");
    EXPECT_EQ(refused.refusal.field, Field::VatCode);
    // Taking back the row and the 1000 cents restores the loaded document. It can still be saved,
    // since the refusal left the registration it replaces untouched.
    sales.document.rows.pop_back();
    sales.document.total += Currency::FromCents(1000);
    EXPECT_EQ(RegisterDocument(sales.document).outcome, SaveOutcome::Saved)
        << "its own number passes";
}

TEST(ChooseRevisionWindowTest, TheRegisterTheMarkerAndTheSignChooseTheWindow) {
    // Marker 0 leaves the choice to the sign: in purchases 10 gives "MCFA2" and -10 gives "MCCA2".
    // Marker 1 leads to the windows without line accounts, which in sales take no negative amount.
    // A zero amount or a marker of 2 gives an empty name, meaning that no window fits.
    const struct {
        VatRegister registerKind;
        double marker;
        double taxable;
        const char* window;
    } cases[] = {
        {VatRegister::Purchases, 0, 10, "MCFA2"},  {VatRegister::Purchases, 0, -10, "MCCA2"},
        {VatRegister::Purchases, 1, 10, "MCFAW2"}, {VatRegister::Sales, 0, 10, "mcfv2"},
        {VatRegister::Sales, 0, -10, "mccv2"},     {VatRegister::Sales, 1, 10, "mcfv2w"},
        {VatRegister::Purchases, 0, 0, ""},        {VatRegister::Sales, 1, -10, ""},
        {VatRegister::Sales, 2, 10, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseRevisionWindow(c.registerKind, c.marker, c.taxable), c.window)
            << c.marker << " " << c.taxable;
}

}  // namespace
}  // namespace documents
