// The customer credit note and the invoices without line accounts: what each writes, the
// refusals (nothing written), a failure at each write (nothing written), the lock of "iv";
// an invoice without line accounts typed into its window; the protocol renumbering.
#include <QApplication>

#include "core/archive_status.h"
#include "core/counters.h"
#include "core/records/parameters_record.h"
#include "core/records/vat_row_records.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/store/record_locks.h"
#include "core/windows/date_field.h"
#include "documents/document_save.h"
#include "documents/protocol_renumbering.h"
#include "documents/windows/document_entry_window.h"
#include "documents/windows/protocol_renumbering_window.h"
#include "documents_fixture.h"
#include "platform/amounts.h"
#include "platform/number_edit.h"
#include "support/child_process.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/session_records.h"
#include "support/fixtures/write_faults.h"

namespace documents {
namespace {

using platform::Currency;

// Documents are registered here in two ways, by typing into the entry window or by handing a
// DocumentData to RegisterDocument, and the archives are then read back: VAT lines, document
// lines, deadlines and counters. Registration numbers and VAT line ids are drawn from the one
// counter "iv", so the expected ids follow from its starting value. The refusal and failure tests
// begin with a valid document, spoil it or its writes, and check that the archives are as before.
// This fixture adds a probe of the "iv" lock from a second process. The renumbering tests at the
// end build their own purchase lines and move protocols among them.
class MembersTest : public DocumentsTest {
protected:
    // The lock of "iv" as another workstation would try it: 0 when it is free.
    int LockFromAnotherProcess() {
        // The lock is tried on the year's counter archive, through a handle that belongs to the
        // child, so the child competes with this process as a separate user of the file would. The
        // child has nothing to wait for after sending TryLock's result, so the probe ends by
        // itself.
        const QString counters = core::gDataDir + data->year() + "ABpr";
        ChildProcess child([&](ChildProcess& self) {
            OwnHandle handle(counters);
            self.Send(core::store::TryLock(handle, "iv"));
        });
        return child.Receive();
    }
};

TEST_F(MembersTest, AnInvoiceWithoutLineAccountsTypedIsRegisteredWithItsMarkerAndTheWindowEmptied) {
    SetCounter("iv", 57);
    SetCounter("dati", 8);
    DocumentEntryWindow window(DocumentKind::PurchaseInvoiceWithoutAccounts);
    // Without line accounts the window has no account fields, so code that walks the rows must not
    // index this list.
    EXPECT_TRUE(window.controp.empty());
    window.show();
    // Qt gives a widget the keyboard focus only in an active window. The typing below depends on
    // fields gaining and losing focus, so the window is shown and activated first.
    QApplication::setActiveWindow(&window);
    window.text1->setFocus();
    window.text1->setText(Date("15/03"));
    window.Text7->setFocus();
    // The counter stands at 11 in the fixture, so entering the field proposes 12. The proposal is
    // then left as it is and becomes the protocol of the saved lines.
    EXPECT_EQ(window.Text7->text(), "12") << "\"prot1\" plus one";
    window.Text2->setFocus();
    window.Text2->setText("FT 881");
    window.text3->setFocus();
    window.text3->setText(Date("10/03"));
    window.Text5->setFocus();
    window.Text5->setText("BIANCHI SPA");
    // Rows 0 and 2 are typed and row 1 stays blank. The gap must not produce a line: the ids
    // expected below run on without a hole.
    for (const auto& [row, taxable, code] :
         {std::tuple{0, "100", "22"}, std::tuple{2, "10,05", "10"}}) {
        window.imponibile[row]->setFocus();
        window.imponibile[row]->setText(taxable);
        window.codiva[row]->setFocus();
        // Work queued by the focus change runs before the code is typed, so that it cannot come
        // after the new text.
        QApplication::processEvents();
        window.codiva[row]->setText(code);
        // Moving the focus to the button leaves the code field, and with that the row's VAT and
        // the total are worked out before anything is clicked.
        window.command1->setFocus();
    }
    // 100 at 22% gives 22,00 and 10,05 at 10% gives 1,005, rounded up to 1,01. Together that is
    // 100 + 22 + 10,05 + 1,01 = 133,06.
    EXPECT_EQ(window.Text6->text(), "133,06");
    window.command1->click();
    QApplication::processEvents();
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages->shown.empty()) << messages->texts().front().toStdString();

    const auto lines = PurchaseLines();
    // A wrong number of lines ends the test here, before at() can throw on a missing id.
    ASSERT_EQ(lines.size(), 2u);
    // Ids are number text with a leading blank, " 59" and not "59". A lookup without the blank
    // finds nothing.
    for (const auto& [id, taxable, code, rate, vat] :
         {std::tuple{" 59", 100.0, "22", " 22", 22.0}, std::tuple{" 60", 10.05, "10", " 10", 1.01}}) {
        SCOPED_TRACE(id);
        const core::PurchaseVatRowRecord& line = lines.at(id);
        EXPECT_EQ(line.registrationMonth, "03");
        EXPECT_EQ(line.protocol, "00012");
        EXPECT_EQ(line.documentNumber, "FT 881");
        EXPECT_EQ(line.documentDate, Date("10/03"));
        // The window was given the name "BIANCHI SPA", while the line stores the supplier's code.
        EXPECT_EQ(line.supplierId, "00101");
        EXPECT_DOUBLE_EQ(line.taxableAmount, taxable);
        EXPECT_EQ(line.vatCode, code);
        EXPECT_EQ(line.vatRate, rate);
        EXPECT_DOUBLE_EQ(line.vatAmount, vat);
        EXPECT_EQ(line.registrationDate, Date("15/03"));
        EXPECT_EQ(line.accountId, "");
        // The key is year, month, day and the five-digit protocol run together, so a change to the
        // date or the protocol has to rebuild it as well.
        EXPECT_EQ(line.registerKey, data->year() + "0315" + "00012");
        EXPECT_EQ(line.registrationNumber, "00000058");
        EXPECT_DOUBLE_EQ(line.withoutLineAccounts, 1.0);
        EXPECT_DOUBLE_EQ(line.earlierYearCreditNote, 0);
    }
    const auto documentLines = DocumentLines();
    ASSERT_EQ(documentLines.size(), 2u);
    EXPECT_EQ(documentLines.at(" 9").registrationNumber, "00000058");
    EXPECT_EQ(documentLines.at(" 9").accountText, "");
    EXPECT_EQ(documentLines.at(" 9").vatCode, "22");
    // The document lines hold their amounts as text, so they are parsed before the comparison.
    EXPECT_DOUBLE_EQ(platform::ParseAmount(documentLines.at(" 10").taxableText), 10.05);
    EXPECT_DOUBLE_EQ(platform::ParseAmount(documentLines.at(" 10").vatAmountText), 1.01);
    EXPECT_EQ(CounterValue("iv"), 60);
    EXPECT_EQ(CounterValue("dati"), 10);
    EXPECT_EQ(CounterValue("prot1"), 12);
    EXPECT_EQ(SupplierDeadlines().size(), 2u) << "the supplier's two instalments";
    EXPECT_EQ(LockFromAnotherProcess(), 0) << "the lock of \"iv\" is free again";
    // The braced list needs one element type, hence the casts of the fields whose class derives
    // from QLineEdit.
    for (QLineEdit* field : {window.Text2, window.Text5, static_cast<QLineEdit*>(window.Text6),
                             window.Text7, static_cast<QLineEdit*>(window.imponibile[0]),
                             window.codiva[2]})
        EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
    // The cursor is back on the date, ready for the next document.
    EXPECT_TRUE(window.text1->hasFocus());
}

TEST_F(MembersTest, EachMemberWritesTheSignsMarkersAndDocumentLinesOfItsRow) {
    // The credit note appears twice because its deadline depends on a session parameter. The
    // amounts follow from the totals: the credit note of 122 gives one deadline of -122, the sales
    // invoice of 122 two of 61, and the purchase invoice of 133.06 two of 66.53.
    const struct {
        DocumentKind kind;
        int creditNoteDeadlines;
        double sign;            // of the register amounts
        double withoutAccounts; // field 16 (purchases) / 15 (sales)
        double earlierYear;     // field 17 / 16, with Check1 ticked
        const char* accountId;
        int deadlines;
        double deadlineAmount;
    } cases[] = {
        {DocumentKind::SalesCreditNote, 0, -1, 0, 1, "00203", 0, 0},
        {DocumentKind::SalesCreditNote, 1, -1, 0, 1, "00203", 1, -122},
        {DocumentKind::SalesInvoiceWithoutAccounts, 0, 1, 1, 0, "", 2, 61},
        {DocumentKind::PurchaseInvoiceWithoutAccounts, 0, 1, 1, 0, "", 2, 66.53},
    };
    // The sales cases take the numbers 8, 9 and 10. Credit notes and invoices share one numbering,
    // so a repeated number would be refused as already registered.
    int number = 7;
    for (const auto& c : cases) {
        const DocumentMember& member = Member(c.kind);
        SCOPED_TRACE(std::string(member.windowName) + " " + std::to_string(c.creditNoteDeadlines));
        // The parameter is set on each pass, so a case does not inherit the value of the one
        // before it.
        ChangeSessionParameters([&](core::ParametersRecord& p) {
            p.creditNoteDeadlines = static_cast<std::int16_t>(c.creditNoteDeadlines);
        });
        DocumentData document = DocumentOf(c.kind);
        document.documentNumber = member.HasProtocol() ? "FT 9" : QString::number(++number);
        document.protocol = member.HasProtocol() ? "30" : "";
        // The flag is set for all four cases on purpose: the credit notes must write it as 1, and
        // the invoices must ignore it and write 0.
        document.earlierYearCreditNote = true;
        // The counts taken before saving let the last comparison notice deadlines filed under some
        // other document number.
        const auto customerDeadlinesBefore = CustomerDeadlines().size();
        const auto supplierDeadlinesBefore = SupplierDeadlines().size();
        const SaveResult result = RegisterDocument(document);
        ASSERT_EQ(result.outcome, SaveOutcome::Saved);
        int written = 0;
        // Each call compares one VAT line with the next row of the document, so the lines have to
        // be visited in row order. The rows hold amounts as typed, and the sign turns the credit
        // note's 100 into the expected -100.
        const auto check = [&](double taxable, double vat, double withoutAccounts,
                               double earlierYear, const QString& accountId) {
            const DocumentRow& row = document.rows[written++];
            EXPECT_DOUBLE_EQ(taxable, c.sign * row.taxable.ToDouble());
            EXPECT_DOUBLE_EQ(vat, c.sign * row.vat.ToDouble());
            EXPECT_DOUBLE_EQ(withoutAccounts, c.withoutAccounts);
            EXPECT_DOUBLE_EQ(earlierYear, c.earlierYear);
            EXPECT_EQ(accountId, c.accountId);
        };
        // The cases pile up in the same archives, so lines are picked by registration number. Both
        // registers are searched through the same counter, and the count afterwards shows that no
        // row is missing or written twice.
        for (const auto& [id, line] : SalesLines())
            if (line.registrationNumber == result.registrationNumber)
                check(line.taxableAmount, line.vatAmount, line.withoutLineAccounts,
                      line.earlierYearCreditNote, line.accountId);
        for (const auto& [id, line] : PurchaseLines())
            if (line.registrationNumber == result.registrationNumber)
                check(line.taxableAmount, line.vatAmount, line.withoutLineAccounts,
                      line.earlierYearCreditNote, line.accountId);
        EXPECT_EQ(written, static_cast<int>(document.rows.size()));
        int documentLines = 0;
        for (const auto& [id, line] : DocumentLines()) {
            if (line.registrationNumber != result.registrationNumber) continue;
            // The document lines keep the typed text and its sign, even for a credit note whose
            // VAT lines are negated.
            EXPECT_EQ(line.taxableText, document.rows[documentLines].taxableText) << "as typed";
            EXPECT_EQ(line.accountText, document.rows[documentLines].accountText);
            ++documentLines;
        }
        EXPECT_EQ(documentLines, written);
        std::vector<double> amounts;
        // Customer deadlines are looked up by the number in its FiveDigits form, supplier
        // deadlines by the number as typed.
        for (const auto& [id, due] : CustomerDeadlines())
            if (due.documentNumber == FiveDigits(document.documentNumber)) amounts.push_back(due.amount);
        // The one purchase case comes last, so this loop adds nothing to the amounts of the sales
        // cases before it.
        for (const auto& [id, due] : SupplierDeadlines())
            if (due.documentNumber == "FT 9") amounts.push_back(due.amount);
        EXPECT_EQ(static_cast<int>(amounts.size()), c.deadlines);
        if (c.deadlines > 0) {
            EXPECT_DOUBLE_EQ(amounts.front(), c.deadlineAmount);
        }
        EXPECT_EQ(CustomerDeadlines().size() + SupplierDeadlines().size(),
                  customerDeadlinesBefore + supplierDeadlinesBefore + c.deadlines);
        // A typed protocol of 30 carries the counter from 11 to 30. Sales have no protocol and
        // leave it at 11.
        EXPECT_EQ(CounterValue("prot1"), member.HasProtocol() ? 30 : 11);
    }
}

TEST_F(MembersTest, RefusalsWriteNothing) {
    // Builds a row with an empty account, as the windows without line accounts have it.
    const auto row = [](double taxable, const char* code, double vat) {
        return Row("", taxable, code, vat);
    };
    // A case spoils a valid document in one respect. Where it appends a row it also corrects the
    // total, for instance by -1000 cents for a row of -10, so that the refusal comes from the row
    // and not from an imbalance.
    const struct {
        const char* name;
        DocumentKind kind;
        std::function<void(DocumentData&)> change;
        const char* text;
        Field field;
        // Rows count from zero, and -1 means that the refusal belongs to no row. The purchase
        // document already has two rows, so a row appended to it is row 2; on the sales documents
        // it is row 1.
        int row;
    } cases[] = {
        {"credit note of no amount", DocumentKind::SalesCreditNote,
         [](DocumentData& d) { d.rows = {}; d.total = {}; },
         "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA", Field::Total, -1},
        {"credit note of a negative total", DocumentKind::SalesCreditNote,
         [](DocumentData& d) { d.rows[0] = Row("Ricavi vendite", -100, "22", -22); d.total = Currency::FromCents(-12200); },
         "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA", Field::Total, -1},
        {"credit note number missing", DocumentKind::SalesCreditNote,
         [](DocumentData& d) { d.documentNumber = "00000"; },
         "NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO", Field::DocumentNumber, -1},
        {"negative credit note row without a code", DocumentKind::SalesCreditNote,
         [](DocumentData& d) { d.rows.push_back(Row("Ricavi vendite", -10, "", 0)); d.total -= Currency::FromCents(1000); },
         "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA", Field::VatCode, 1},
        {"a lone negative VAT amount", DocumentKind::SalesCreditNote,
         [](DocumentData& d) { d.rows.push_back(Row("", 0, "", -2)); d.total -= Currency::FromCents(200); },
         "E' STATO INSERITO UN IMPORTO IVA MA NON IL CONTO", Field::Account, 1},
        {"non-deductible code in a sale", DocumentKind::SalesCreditNote,
         [](DocumentData& d) { d.rows[0].vatCode = "ID"; }, "", Field::VatCode, 0},
        {"account not in the chart", DocumentKind::SalesCreditNote,
         [](DocumentData& d) { d.rows[0].accountText = "Nessun conto"; }, "", Field::Account, 0},
        {"imbalance", DocumentKind::SalesInvoiceWithoutAccounts,
         [](DocumentData& d) { d.total += Currency::FromCents(1); }, "0,01", Field::Stay, -1},
        {"a code without a taxable amount", DocumentKind::SalesInvoiceWithoutAccounts,
         [row](DocumentData& d) { d.rows.push_back(row(0, "22", 0)); },
         "NON E' STATO INSERITO L'IMPONIBILE", Field::Stay, 1},
        {"negative sales row without a code", DocumentKind::SalesInvoiceWithoutAccounts,
         [row](DocumentData& d) { d.rows.push_back(row(-10, "", 0)); d.total -= Currency::FromCents(1000); },
         "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA", Field::VatCode, 1},
        {"a VAT amount without a code", DocumentKind::PurchaseInvoiceWithoutAccounts,
         [row](DocumentData& d) { d.rows.push_back(row(0, "", 3)); d.total += Currency::FromCents(300); },
         "E' STATO INSERITO UN IMPORTO IVA MA NON IL CODICE IVA", Field::VatCode, 2},
        {"protocol missing", DocumentKind::PurchaseInvoiceWithoutAccounts,
         [](DocumentData& d) { d.protocol.clear(); },
         "NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO", Field::Protocol, -1},
        {"a customer as supplier", DocumentKind::PurchaseInvoiceWithoutAccounts,
         [](DocumentData& d) { d.party = "ROSSI SRL"; }, "", Field::Party, -1},
        {"an unknown code", DocumentKind::PurchaseInvoiceWithoutAccounts,
         [](DocumentData& d) { d.rows[1].vatCode = "XX"; }, "", Field::VatCode, 1},
        {"a document date of another century", DocumentKind::PurchaseInvoiceWithoutAccounts,
         [](DocumentData& d) { d.documentDate = "10/03/1850"; }, "La data inserita non è valida",
         Field::DocumentDate, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentData document = DocumentOf(c.kind);
        c.change(document);
        const SaveResult result = RegisterDocument(document);
        EXPECT_EQ(result.outcome, SaveOutcome::Refused);
        EXPECT_EQ(result.refusal.text, QString::fromUtf8(c.text));
        EXPECT_EQ(result.refusal.field, c.field);
        EXPECT_EQ(result.refusal.row, c.row);
        ExpectNothingWritten();
    }
    // A sales number taken by an invoice refuses the credit note.
    ASSERT_EQ(RegisterDocument(DocumentOf(DocumentKind::SalesInvoiceWithoutAccounts)).outcome,
              SaveOutcome::Saved);
    const SaveResult taken = RegisterDocument(DocumentOf(DocumentKind::SalesCreditNote));
    EXPECT_EQ(taken.refusal.text, "Fattura già registrata");
    EXPECT_EQ(taken.refusal.field, Field::DocumentNumber);
}

TEST_F(MembersTest, AFailureAtAnyWriteLeavesNoDocumentAndNoCounterSpent) {
    // With deadlines switched on for credit notes, the write of the deadline is among those made
    // to fail.
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.creditNoteDeadlines = 1; });
    const struct {
        DocumentKind kind;
        int writes;
    } cases[] = {{DocumentKind::SalesCreditNote, 12},
                 {DocumentKind::PurchaseInvoiceWithoutAccounts, 22},
                 {DocumentKind::SalesInvoiceWithoutAccounts, 14}};
    // The number is how many writes the registration makes, so a change that adds or removes a
    // write must change it too.
    for (const auto& [kind, writes] : cases) {
        SCOPED_TRACE(Member(kind).windowName);
        // Declared outside both callables: the attempt stores its outcome here and the check reads
        // it.
        SaveResult result;
        FailEachWrite(
            writes,
            [&] {
                result = RegisterDocument(DocumentOf(kind));
                return result.outcome == SaveOutcome::Saved;
            },
            [&] {
                EXPECT_EQ(result.outcome, SaveOutcome::Failed);
                ExpectNothingWritten();
                EXPECT_EQ(messages->shown.size(), 1u);
                // Emptied so that the next failure can again be expected to show exactly one
                // message.
                messages->shown.clear();
            });
        // Back to the fixture's state for the next member.
        TearDown();
        SetUp();
        // The fixture has been set up afresh, so the parameter chosen before the loop has to be
        // set again.
        ChangeSessionParameters([&](core::ParametersRecord& p) { p.creditNoteDeadlines = 1; });
    }
}

TEST_F(MembersTest, TheCreditNoteWaitsForTheLockOfIvLikeTheInvoices) {
    const QString counters = core::gDataDir + data->year() + "ABpr";
    ChildProcess child([&](ChildProcess& self) {
        OwnHandle handle(counters);
        self.Send(core::store::TryLock(handle, "iv"));
        // Waiting for a message that is not sent keeps the child alive, its handle open and the
        // lock held until the child is killed.
        self.Receive();
    });
    // Receiving the 0 first makes certain that the child holds the lock before the registration
    // tries for it.
    ASSERT_EQ(child.Receive(), 0);
    // A busy lock gives NotSaved, an outcome distinct from Refused, which is for faults in the
    // document, and from Failed, which is for writes.
    EXPECT_EQ(RegisterDocument(DocumentOf(DocumentKind::SalesCreditNote)).outcome,
              SaveOutcome::NotSaved);
    EXPECT_EQ(messages->texts(), std::vector<QString>({core::ArchiveInUseText(
                                     core::gYear + core::gCompanyCode + "pr")}));
    ExpectNothingWritten();
    // The lock goes with the process that held it. The same document can then be saved, so the
    // attempt that was turned away had not used up its number.
    child.Kill();
    EXPECT_EQ(RegisterDocument(DocumentOf(DocumentKind::SalesCreditNote)).outcome, SaveOutcome::Saved);
}

TEST_F(MembersTest, AZeroRateCodeEmptiesTheVatAndTheTotalFollows) {
    DocumentEntryWindow window(DocumentKind::SalesInvoiceWithoutAccounts);
    window.show();
    QApplication::setActiveWindow(&window);
    window.imponibile[0]->setFocus();
    window.imponibile[0]->setText("100");
    window.codiva[0]->setFocus();
    window.codiva[0]->setText("22");
    window.command1->setFocus();
    // 100 at 22% gives 122,00. Changing the code to "N4" must clear the 22,00 already shown, not
    // leave it standing in the total.
    EXPECT_EQ(window.Text6->text(), "122,00");
    window.codiva[0]->setFocus();
    window.codiva[0]->setText("N4");
    window.command1->setFocus();
    EXPECT_EQ(window.importoiva[0]->text(), "");
    EXPECT_EQ(window.Text6->text(), "100,00");
    EXPECT_FALSE(window.Text6->isReadOnly()) << "the total may be typed over";
}

// The protocol renumbering.
class RenumberingTest : public DocumentsTest {
protected:
    void AddLine(const QString& id, const QString& protocol) {
        core::PurchaseVatRowRecord line;
        line.protocol = protocol;
        line.registrationDate = Date("15/03");
        // A line without a protocol gets an empty key, not one that ends after the date.
        line.registerKey = protocol.isEmpty() ? QString() : data->year() + "0315" + protocol;
        // The id is padded to two digits behind six zeros, so " 1" becomes "00000001". This holds
        // for ids up to 99.
        line.registrationNumber = "000000" + id.trimmed().rightJustified(2, '0');
        core::store::OpenArchives purchaseVatOpen({core::store::Archive::PurchaseVat});
        ASSERT_EQ(core::store::Add(id, line), 0);
        purchaseVatOpen.Close();
    }
    void SetUp() override {
        DocumentsTest::SetUp();
        // Lines " 3" and " 4" share protocol 00003, as two VAT lines of one document do, and must
        // move together. Line " 7" has no protocol and must stay so.
        for (const auto& [id, protocol] :
             {std::pair{" 1", "00001"}, {" 2", "00002"}, {" 3", "00003"}, {" 4", "00003"},
              {" 5", "00004"}, {" 6", "00005"}, {" 7", ""}})
            AddLine(id, protocol);
    }
    // Besides collecting the protocols, each call checks that a line's key was rewritten along
    // with its protocol.
    std::map<QString, QString> Protocols() {
        std::map<QString, QString> protocols;
        for (const auto& [id, line] : PurchaseLines()) {
            protocols[id] = line.protocol;
            if (!line.protocol.isEmpty()) {
                EXPECT_EQ(line.registerKey, data->year() + "0315" + line.protocol) << "field 14 follows";
            }
        }
        return protocols;
    }
};

TEST_F(RenumberingTest, FreeingAProtocolMovesItAndEveryHigherOneUpByOne) {
    // Lines " 3" to " 6" move, 00003 to 00004 and so on up to 00005 to 00006. The lower ones and
    // the blank one stay.
    EXPECT_EQ(RenumberProtocols(3), RenumberOutcome::Renumbered);
    EXPECT_EQ(Protocols(), (std::map<QString, QString>{{" 1", "00001"}, {" 2", "00002"},
                                                       {" 3", "00004"}, {" 4", "00004"},
                                                       {" 5", "00005"}, {" 6", "00006"},
                                                       {" 7", ""}}));
    EXPECT_EQ(CounterValue("prot1"), 11);
    // Protocol 3 is free after the first call, so there is no line to start from.
    EXPECT_EQ(RenumberProtocols(3), RenumberOutcome::NotRegistered);
}

TEST_F(RenumberingTest, NothingMovesWhenTheLastProtocolIsTakenOrAWriteFails) {
    const auto before = Protocols();
    RenumberOutcome outcome;
    // From protocol 2 upwards five lines move: " 2", " 3", " 4", " 5" and " 6". A failure at the
    // commit must undo the five rewrites before it.
    FailEachWrite(
        6,  // five rewrites and the commit
        [&] { outcome = RenumberProtocols(2); },
        [&] {
            EXPECT_EQ(outcome, RenumberOutcome::Failed);
            EXPECT_EQ(Protocols(), before) << "every line as it was";
            messages->shown.clear();
        });

    // One more than 99999 would need a sixth digit, which the five-digit protocol has no room for,
    // so the whole move is turned down even though it starts at 1.
    AddLine(" 8", "99999");
    const auto withTop = Protocols();
    VARPROT window;
    window.text1->setText("1");
    window.command1Click();
    EXPECT_EQ(messages->texts(), std::vector<QString>(
                                     {"Il protocollo 99999 è registrato: non si possono spostare i protocolli"}));
    // The typed number stays in the field after the message.
    EXPECT_EQ(window.text1->text(), "1");
    EXPECT_EQ(Protocols(), withTop);
}

}  // namespace
}  // namespace documents
