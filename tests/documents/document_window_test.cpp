// The document-entry window: the wiring of its fields (row VAT, total, protocol proposal, the
// sales number check), a purchase invoice typed and registered, a refusal's focus, and the
// non-deductible VAT entry it offers.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <span>

#include "core/dates.h"
#include "core/records/company_year_records.h"
#include "core/records/parameters_record.h"
#include "core/records/vat_row_records.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/value_domains.h"
#include "core/windows/date_field.h"
#include "core/windows/domain_fields.h"
#include "core/windows/main_frame.h"
#include "documents/non_deductible_entry.h"
#include "documents/windows/document_entry_window.h"
#include "documents/windows/registered_windows.h"
#include "documents_fixture.h"
#include "main_window/command_dispatch.h"
#include "main_window/main_window.h"
#include "main_window/window_registry.h"
#include "platform/amounts.h"
#include "platform/number_edit.h"
#include "support/fixtures/edge_typing.h"
#include "support/fixtures/session_records.h"

namespace documents {
namespace {

// Drives the window the way a user does: a field gets the focus, then its text, and the move to
// the next field runs the leave steps of the one before. Computed VAT, proposals and refusals all
// come from those steps, so a test that sets text without moving the focus on sees none of them.
class WindowTest : public DocumentsTest {
protected:
    // Shows the window and makes it the active one, so that focus moves run their steps.
    static void Show(DocumentEntryWindow& window) {
        // Qt delivers focus events to widgets of the active window, so without the activation the
        // setFocus calls in the tests would not run the fields' entry and leave steps.
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
    // Types the invoice of the examples into the window, field by field, as a user would.
    void TypeInvoice(DocumentEntryWindow& window) {
        // The order follows the form, from registration date to rows. A caller can retype one row
        // afterwards with TypeRow, and several tests do so to change a VAT code.
        window.text1->setFocus();
        window.text1->setText(Date("15/03"));
        window.Text7->setFocus();
        // The fixture sets the counter "prot1" to 11, so entering the empty field shows 11 + 1 =
        // 12.
        EXPECT_EQ(window.Text7->text(), "12") << "entered: \"prot1\" plus one proposed";
        window.Text7->setText("12");
        window.Text2->setFocus();
        window.Text2->setText("FT 881");
        window.text3->setFocus();
        window.text3->setText(Date("10/03"));
        window.Text5->setFocus();
        window.Text5->setText("BIANCHI SPA");
        // Figures to expect: 100 at 22 % gives 22,00, and 10,05 at 10 % gives 1,005, shown as
        // 1,01. The total is 100 + 22 + 10,05 + 1,01 = 133,06.
        TypeRow(window, 0, "Merci c/acquisti", "100", "22");
        TypeRow(window, 1, "Spese varie", "10,05", "10");
    }
    static void TypeRow(DocumentEntryWindow& window, int row, const QString& account,
                        const QString& taxable, const QString& code) {
        // Types one row and ends with the focus on "Registra" without pressing it. Leaving the
        // code field is what computes the VAT and the total, so both can be read as soon as this
        // returns, while nothing has been saved yet.
        window.controp[row]->setFocus();
        window.controp[row]->setText(account);
        window.imponibile[row]->setFocus();
        window.imponibile[row]->setText(taxable);
        window.codiva[row]->setFocus();
        // Anything queued by leaving the taxable amount runs before the code is set; the second
        // call below does the same for the code.
        QApplication::processEvents();
        window.codiva[row]->setText(code);
        window.command1->setFocus();
        QApplication::processEvents();
    }
};

TEST_F(WindowTest, TheMembersDifferOnlyWhereTheTableSays) {
    // One line per kind: the object name, the number of rows, and whether the protocol field, the
    // check box and the panel for the offered entry exist.
    const struct {
        DocumentKind kind;
        const char* name;
        int rows;
        bool protocol;
        bool check1;
        bool panel;
    } cases[] = {
        {DocumentKind::PurchaseInvoice, "MCFA", 14, true, false, true},
        {DocumentKind::SalesInvoice, "mcfv", 9, false, false, false},
        {DocumentKind::PurchaseCreditNote, "MCCA", 9, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The window is built but not shown, since the constructor alone decides which controls
        // exist. A control the kind lacks is a null pointer, so code shared by the kinds has to
        // test Text7, Check1 and text50 before using them.
        DocumentEntryWindow window(c.kind);
        EXPECT_EQ(window.objectName(), c.name);
        EXPECT_EQ(static_cast<int>(window.controp.size()), c.rows);
        EXPECT_EQ(window.Text7 != nullptr, c.protocol);
        EXPECT_EQ(window.Check1 != nullptr, c.check1);
        EXPECT_EQ(window.text50 != nullptr, c.panel);
        // A new window starts with the total and the VAT closed to typing. The VAT box opens once
        // its row has been computed, as the typed invoice below shows.
        EXPECT_TRUE(window.Text6->isReadOnly());
        EXPECT_TRUE(window.importoiva[0]->isReadOnly());
        // The focus policy is a set of bits, so it is masked before the comparison: Tab must pass
        // over the VAT box, whatever the policy says of the mouse.
        EXPECT_NE(window.importoiva[0]->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    }
}

// Each amount field takes the domain of the stored value it writes, as the save checks it: the
// total a total's (the deadlines share it), the offered entry's a total's (the sum of the rows'
// non-deductible VAT), the rows' an amount's. It
// takes the widest value of either sign, refuses the next digit with the refusal sound and
// shows the widest figure whole; the columns it pushed stay apart, inside the window.
TEST_F(WindowTest, TheAmountFieldsTakeTheirDomainsFromTheValueTable) {
    // This local counter hides the fixture's member of the same name, and the handler set here
    // replaces the fixture's. The typing helper can then be handed a count that belongs to this
    // test alone.
    int beeps = 0;
    core::runtime::SetBeepHandler([&beeps] { ++beeps; });
    for (DocumentKind kind :
         {DocumentKind::PurchaseInvoice, DocumentKind::SalesInvoice,
          DocumentKind::PurchaseCreditNote, DocumentKind::SalesCreditNote,
          DocumentKind::PurchaseInvoiceWithoutAccounts, DocumentKind::SalesInvoiceWithoutAccounts}) {
        DocumentEntryWindow window(kind);
        SCOPED_TRACE(window.objectName().toStdString());
        // First and last rows stand for the whole column, and the index comes from the window
        // because the number of rows differs by kind.
        const int last = static_cast<int>(window.imponibile.size()) - 1;
        std::vector<std::pair<platform::NumberEdit*, core::Domain>> fields{
            {window.Text6, core::Domain::Total},
            {window.imponibile[0], core::Domain::Amount},
            {window.importoiva[last], core::Domain::Amount}};
        // The offered entry's amount exists just in the kinds that have the panel; elsewhere the
        // pointer is null and the field is left out.
        if (window.text60) fields.emplace_back(window.text60, core::Domain::Total);
        for (const auto& [field, domain] : fields) {
            SCOPED_TRACE(field->objectName().toStdString());
            EXPECT_GE(field->width(), core::WidthShowing(*field, core::WidestShownValue(domain)));
            EXPECT_LE(field->x() + field->width(), window.width());
            // A read-only line edit ignores typed keys, so the total and the VAT have to be opened
            // before the edges can be typed.
            field->setReadOnly(false);  // as a computed VAT or total once open to correction
            for (const testsupport::TypedEdge& typed : domain == core::Domain::Total
                                                           ? std::span(testsupport::kTotalEdges)
                                                           : std::span(testsupport::kAmountEdges))
                testsupport::ExpectTypedUpToTheEdge(field, typed, beeps);
        }
        for (int row : {0, last}) {
            // Right edge against the next left edge: the taxable amount must end before the code
            // begins, and the code before the VAT. Widening one of these columns means moving
            // those to its right.
            EXPECT_LE(window.imponibile[row]->x() + window.imponibile[row]->width(),
                      window.codiva[row]->x());
            EXPECT_LE(window.codiva[row]->x() + window.codiva[row]->width(),
                      window.importoiva[row]->x());
        }
        EXPECT_LE(window.Label9->x() + window.Label9->width(), window.importoiva[0]->x());
    }
    // The handler holds a reference to the local counter, so it must be dropped before the
    // function returns.
    core::runtime::SetBeepHandler({});
}

TEST_F(WindowTest, APurchaseInvoiceTypedIsRegisteredAndTheWindowEmptied) {
    DocumentEntryWindow window(DocumentKind::PurchaseInvoice);
    Show(window);
    TypeInvoice(window);
    // Second row: 10 % of 10,05 is 1,005, and the half cent goes up to 1,01.
    EXPECT_EQ(window.importoiva[0]->text(), "22,00");
    EXPECT_EQ(window.importoiva[1]->text(), "1,01");
    EXPECT_FALSE(window.importoiva[0]->isReadOnly()) << "a computed VAT can be corrected";
    EXPECT_EQ(window.Text6->text(), "133,06");
    // The button's click() presses it without moving the focus. Here TypeRow had already left the
    // last code field, so both rows are computed before the save.
    window.command1->click();
    QApplication::processEvents();
    // The text after << is evaluated only when the check fails, so front() is not called on the
    // empty list of a good run.
    EXPECT_TRUE(messages->shown.empty()) << messages->texts().front().toStdString();
    // One register line for each typed row.
    EXPECT_EQ(PurchaseLines().size(), 2u);
    EXPECT_EQ(SupplierDeadlines().size(), 2u);
    // The save moves the counter from 11 to the protocol just used, so the next document is
    // proposed 13.
    EXPECT_EQ(CounterValue("prot1"), 12);
    // The casts give the braced list a single element type; without them the differing field
    // classes would keep the loop from compiling.
    for (QLineEdit* field : {static_cast<QLineEdit*>(window.Text2), static_cast<QLineEdit*>(window.Text5),
                             static_cast<QLineEdit*>(window.Text6), window.Text7,
                             window.controp[0], static_cast<QLineEdit*>(window.imponibile[1])})
        EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
    EXPECT_TRUE(window.text1->hasFocus());
}

TEST_F(WindowTest, AfterASaveFromAFieldTheWindowIsEmptyWithTheFocusOnTheDate) {
    DocumentEntryWindow window(DocumentKind::PurchaseInvoice);
    Show(window);
    TypeInvoice(window);
    // "Registra" acts while the VAT code field keeps the focus, as by its access key.
    window.codiva[0]->setFocus();
    QApplication::processEvents();
    window.command1->click();
    QApplication::processEvents();
    ASSERT_EQ(PurchaseLines().size(), 2u);
    ASSERT_TRUE(window.text1->hasFocus());
    // The emptied date field is not blank: it has the focus, and entering it puts the year preset
    // in.
    EXPECT_EQ(window.text1->text(), core::gYearDateMask);
    std::vector<QLineEdit*> amounts{window.Text6};
    // Rows 0 and 1 are the two that TypeInvoice filled; each adds its taxable amount, code and VAT
    // to the list.
    for (int i = 0; i < 2; ++i)
        amounts.insert(amounts.end(),
                       {window.imponibile[i], window.codiva[i], window.importoiva[i]});
    for (QLineEdit* field : amounts)
        EXPECT_EQ(field->text(), "") << field->objectName().toStdString();
}

TEST_F(WindowTest, TheDatesTakeTheYearPresetAndTheirDefaultsAsTheyAreLeft) {
    // The journal printed to the year's last day: every registration date is warned of.
    core::CounterRecord journal;
    // Stored as year, month, day without separators: for a year 2024 it would be "20241231", which
    // the warning shows as 31/12/2024.
    journal.counterText = core::gYear + "1231";
    ASSERT_EQ(core::store::Store("giornale", journal), 0);
    const QString warning = "Il giornale di contabilità è stato stampato al 31/12/" + core::gYear;
    // The registry outlives a test, so it is emptied before the real windows are registered and
    // again at the end, to leave no entry for the tests that follow.
    main_window::ClearWindowRegistry();
    RegisterWindows();
    main_window::MDIForm1 main;
    main.show();
    QApplication::setActiveWindow(&main);
    // Opens the window through the menu command instead of building it, so the focus and preset
    // found are those a user gets. The cast below relies on "MCFA" being registered for this
    // window class.
    main_window::RunMenuKey("b3");
    QApplication::processEvents();
    auto& window = *static_cast<DocumentEntryWindow*>(main_window::OpenWindow("MCFA"));
    ASSERT_TRUE(window.text1->hasFocus());
    EXPECT_EQ(window.text1->text(), core::gYearDateMask) << "opened: only the year";

    // A day that does not exist. Leaving it gives two messages in a fixed order, first the refusal
    // and then the journal warning, and the focus comes back.
    window.text1->setText("31/02/" + core::gYear);
    QTest::keyClick(window.text1, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(messages->texts(), std::vector<QString>({"La data inserita non è valida", warning}))
        << "the journal warning follows a refused date too";
    EXPECT_TRUE(window.text1->hasFocus());
    EXPECT_EQ(window.text1->text(), core::gYearDateMask) << "the return is an entry";

    // Recorded messages pile up until cleared, so each step starts from an empty list and compares
    // just its own.
    messages->shown.clear();
    QTest::keyClick(window.text1, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(window.text1->text(), core::gYearDateMask)
        << "left again with the preset alone after a refusal: no date put in, refused again";
    EXPECT_EQ(messages->texts(), std::vector<QString>({"La data inserita non è valida"}))
        << "no journal warning without a date";
    EXPECT_TRUE(window.text1->hasFocus());

    messages->shown.clear();
    // Takes day and month out of dd/mm/yyyy: "05/03/2024" gives "0503". The separators and the
    // year come from the preset, so the comparison below needs today's date to lie in the
    // session's year.
    QTest::keyClicks(window.text1, core::gToday.left(2) + core::gToday.mid(3, 2));
    QTest::keyClick(window.text1, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(window.text1->text(), core::gToday) << "a date typed stands";
    EXPECT_EQ(messages->texts(), std::vector<QString>({warning}));
    EXPECT_TRUE(window.Text7->hasFocus());

    messages->shown.clear();
    window.text3->setFocus();
    // Entering the document date presets the year as well. Left with the preset alone, it takes
    // the registration date, where the registration date itself was refused after a refusal.
    EXPECT_EQ(window.text3->text(), core::gYearDateMask);
    QTest::keyClick(window.text3, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(window.text3->text(), core::gToday) << "the document date takes the registration date";
    window.text3->setFocus();
    // A real calendar day, yet refused as not valid. The document date gives that one message and
    // takes the focus back from Text5, with no journal warning.
    window.text3->setText("01/01/1899");
    window.Text5->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(messages->texts(), std::vector<QString>({"La data inserita non è valida"}))
        << "no journal warning after the document date";
    EXPECT_TRUE(window.text3->hasFocus());
    main_window::ClearWindowRegistry();
}

TEST_F(WindowTest, ATypedTaxableAmountShowsItsCentsOnceLeftAndIsKeptSo) {
    DocumentEntryWindow window(DocumentKind::PurchaseInvoice);
    Show(window);
    // The point is read by what follows it: in "12.5" it marks decimals and gives 12,50, in
    // "1.234" it groups thousands and gives 1.234,00. The VAT is 22 % of the amount read, so
    // 1.234,00 gives 271,48 and a wrong reading would show there too.
    const struct {
        const char* typed;
        const char* shown;
        const char* vat;
    } cases[] = {{"5000", "5.000,00", "1.100,00"},
                 {"12.5", "12,50", "2,75"},
                 {"1.234", "1.234,00", "271,48"},
                 {"1234567,5", "1.234.567,50", "271.604,85"}};
    // Sets the account and the code once with no amount, so that each case below changes the
    // taxable amount alone.
    TypeRow(window, 0, "Merci c/acquisti", "", "22");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        window.imponibile[0]->setFocus();
        // The amount of the previous case is still in the field; selected, it is replaced by the
        // first key typed.
        window.imponibile[0]->selectAll();
        QTest::keyClicks(window.imponibile[0], QString::fromUtf8(c.typed));
        QTest::keyClick(window.imponibile[0], Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_TRUE(window.codiva[0]->hasFocus());
        EXPECT_EQ(window.imponibile[0]->text(), QString::fromUtf8(c.shown));
        // The code is not typed again: leaving its field is enough to compute the VAT from the new
        // amount.
        QTest::keyClick(window.codiva[0], Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(window.importoiva[0]->text(), QString::fromUtf8(c.vat));
    }
    window.imponibile[0]->clear();
    TypeInvoice(window);
    EXPECT_EQ(window.imponibile[0]->text(), "100,00");
    window.command1->click();
    QApplication::processEvents();
    QStringList stored;
    // The lines come out in the order of their ids, which here is the order of the rows. The
    // stored text carries the cents although "100" was typed.
    for (const auto& [id, line] : DocumentLines()) stored << line.taxableText;
    EXPECT_EQ(stored, QStringList({"100,00", "10,05"}));
}

TEST_F(WindowTest, ACodeDecidesTheRowVat) {
    DocumentEntryWindow window(DocumentKind::PurchaseInvoice);
    Show(window);
    TypeRow(window, 0, "Merci c/acquisti", "100", "22");
    EXPECT_EQ(window.Text6->text(), "122,00");
    // Typing over the same row replaces its effect: the VAT of 22,00 is taken away, the box is
    // left empty and not at 0,00, and the total falls from 122,00 to 100,00. A code of this sort
    // shows its description as a message.
    TypeRow(window, 0, "Merci c/acquisti", "100", "N4");
    EXPECT_EQ(messages->texts(), std::vector<QString>({"Esente art. 10"}));
    EXPECT_EQ(window.importoiva[0]->text(), "");
    EXPECT_EQ(window.Text6->text(), "100,00");
    messages->shown.clear();
    // A non-deductible code still computes VAT, here 22 % of 10 = 2,20, and shows its description
    // too.
    TypeRow(window, 1, "Spese varie", "10", "ID");
    EXPECT_EQ(messages->texts(), std::vector<QString>({"Iva indetraibile"}));
    EXPECT_EQ(window.importoiva[1]->text(), "2,20");
    // Counted as a difference, so that beeps from the typing above do not matter. An unknown code
    // is refused with one beep, and the focus returns to it while the earlier VAT stays.
    const int before = beeps;
    window.codiva[1]->setFocus();
    window.codiva[1]->setText("XX");
    window.command1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(beeps, before + 1);
    EXPECT_TRUE(window.codiva[1]->hasFocus());
    EXPECT_EQ(window.importoiva[1]->text(), "2,20") << "an unknown code changes nothing";
}

// A code typed with a blank before or after it is the table's code, as the reports find it; one of
// blanks alone is no code.
TEST_F(WindowTest, ACodeTypedWithABlankIsTheTablesCode) {
    DocumentEntryWindow window(DocumentKind::PurchaseInvoice);
    Show(window);
    window.imponibile[0]->setFocus();
    QTest::keyClicks(window.imponibile[0], "100");
    QTest::keyClick(window.imponibile[0], Qt::Key_Tab);
    ASSERT_TRUE(window.codiva[0]->hasFocus());
    // A code found but for its blank gives 4 % of 100 = 4,00. Blanks alone are accepted as no
    // code: the VAT shows 0,00 and the focus is let go, unlike the unknown code above, which keeps
    // it.
    const struct {
        const char* typed;
        const char* vat;
        const char* total;
    } cases[] = {{" 4", "4,00", "104,00"}, {"4 ", "4,00", "104,00"}, {"  ", "0,00", "100,00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        window.codiva[0]->setFocus();
        window.codiva[0]->clear();
        QTest::keyClicks(window.codiva[0], c.typed);
        QTest::keyClick(window.codiva[0], Qt::Key_Tab);
        EXPECT_FALSE(window.codiva[0]->hasFocus());
        EXPECT_EQ(window.importoiva[0]->text(), c.vat);
        EXPECT_EQ(window.Text6->text(), c.total);
    }
    // The fixture's counter, at zero since the start of the test: none of the three spellings was
    // refused.
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(WindowTest, ASalesNumberAlreadyRegisteredIsToldOnLeaving) {
    core::SalesVatRowRecord line;
    // Registered with leading zeros, while "7" is typed below; the check has to treat the two as
    // the same number.
    line.documentNumber = "00007";
    core::store::OpenArchives salesVatOpen({core::store::Archive::SalesVat});
    ASSERT_EQ(core::store::Add(" 3", line), 0);
    // The archive is opened for this one record and closed again before the window is built, so
    // the window does not depend on a handle held by the test.
    salesVatOpen.Close();
    DocumentEntryWindow window(DocumentKind::SalesInvoice);
    Show(window);
    window.text1->setFocus();
    window.text1->setText(Date("15/03"));
    window.Text2->setFocus();
    window.Text2->setText("7");
    // Leaving the number is what looks it up. The message is given and the focus goes back, but
    // what was typed is not saved or refused for good: the user can change the number.
    window.Text5->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(messages->texts(), std::vector<QString>({"Fattura già registrata"}));
    EXPECT_TRUE(window.Text2->hasFocus());
    EXPECT_EQ(window.text3->text(), Date("15/03")) << "the invoice date takes the registration date";
}

TEST_F(WindowTest, ARefusalSendsTheFocusToItsField) {
    DocumentEntryWindow window(DocumentKind::PurchaseInvoice);
    Show(window);
    TypeInvoice(window);
    // The supplier is emptied after the whole document is typed, and click() does not take the
    // focus. The field is therefore not left, and the refusal comes from the save itself.
    window.Text5->setFocus();
    window.Text5->clear();
    window.command1->click();
    QApplication::processEvents();
    EXPECT_EQ(messages->texts(), std::vector<QString>({"NON E' STATO INSERITO IL FORNITORE"}));
    EXPECT_TRUE(window.Text5->hasFocus());
    // The save stops before the first register line is written, so the same document can be
    // completed and registered again.
    EXPECT_TRUE(PurchaseLines().empty());
    EXPECT_EQ(window.controp[0]->text(), "Merci c/acquisti") << "the document stays as typed";
}

TEST_F(WindowTest, TheNonDeductibleVatIsOfferedAndRegisteredAsACost) {
    // The entry is offered just when this parameter is on, so it is set before the window is
    // built.
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.autoNonDeductibleVatEntry = 1; });
    DocumentEntryWindow window(DocumentKind::PurchaseInvoice);
    Show(window);
    EXPECT_TRUE(window.text50->isHidden());
    TypeInvoice(window);
    // Retypes the second row with the non-deductible code: 22 % of 10,05 is 2,211, shown as 2,21.
    // This is the sum the entry offers as a cost.
    TypeRow(window, 1, "Spese varie", "10,05", "ID");
    window.command1->click();
    QApplication::processEvents();
    // Stops the test if no entry was offered, since the steps below work on its fields.
    ASSERT_TRUE(window.entryOffered());
    EXPECT_EQ(messages->texts(), std::vector<QString>({"Iva indetraibile"}));
    messages->shown.clear();
    EXPECT_FALSE(window.text50->isHidden());
    // While the entry is open the invoice's fields are disabled; they come back, emptied, when the
    // entry is registered.
    EXPECT_FALSE(window.Text5->isEnabled());
    EXPECT_EQ(window.text60->text(), "2,21");
    // The account proposed is that of the row with the non-deductible code, not that of the first
    // row.
    EXPECT_EQ(window.text50->text(), "Spese varie");

    // A missing description is refused with a message and the entry stays open, so the second
    // press below registers the same entry.
    window.text200->setText("");
    window.Command5->click();
    EXPECT_EQ(messages->texts(), std::vector<QString>({"NON E' STATA INSERITA LA CAUSALE"}));
    messages->shown.clear();
    window.text200->setText("Iva indetraibile, costo");
    window.Command5->click();
    QApplication::processEvents();
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_FALSE(window.entryOffered());
    const auto lines = PurchaseLines();
    // Guards the at() calls, which would throw on a missing id. The id has a leading blank, while
    // the registration number in the record is the same 156 filled with zeros to eight digits.
    ASSERT_EQ(lines.count(" 156"), 1u);
    const core::PurchaseVatRowRecord& entry = lines.at(" 156");
    EXPECT_EQ(entry.registrationNumber, "00000156");
    // The entry has no protocol of its own, which is how it is told from the invoice's lines. Its
    // register key still holds the invoice's date and protocol: the year, 0315 and 00012.
    EXPECT_EQ(entry.protocol, "");
    EXPECT_DOUBLE_EQ(entry.nonVatAmount, 2.21);
    EXPECT_EQ(entry.accountId, "00202");
    EXPECT_EQ(entry.description, "Iva indetraibile, costo");
    EXPECT_EQ(entry.registerKey, data->year() + "0315" + "00012");
    // The description used is kept as the default for the next entry, in a file of one line ending
    // in CR LF. The file is read raw so that the line ending is checked as well.
    EXPECT_EQ(ReadDefaultEntryDescription(), "Iva indetraibile, costo");
    QFile file(core::gDataDir + "des.dat");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Iva indetraibile, costo\r\n"));
    EXPECT_TRUE(window.Text5->isEnabled());
    EXPECT_TRUE(window.Text5->text().isEmpty());
    // The next document starts with the VAT boxes computed (grey) again, also the one whose
    // VAT was computed and shown (white) in the document saved.
    for (const QLineEdit* vat : window.importoiva) {
        EXPECT_TRUE(vat->isReadOnly()) << vat->objectName().toStdString();
        EXPECT_FALSE(vat->styleSheet().isEmpty()) << vat->objectName().toStdString();
    }
}

// The widest entry the window can offer: every row at the largest amount under a non-deductible
// code of 22 %. The entry shows the sum of their VAT whole, past what one typed amount holds,
// and is registered with the figure it shows.
TEST_F(WindowTest, TheWidestNonDeductibleEntryIsRegisteredWithTheFigureShown) {
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.autoNonDeductibleVatEntry = 1; });
    DocumentEntryWindow window(DocumentKind::PurchaseInvoice);
    Show(window);
    TypeInvoice(window);
    const int rows = static_cast<int>(window.imponibile.size());
    // The count comes from the window, 14 rows for this kind. The rows TypeInvoice filled are
    // typed over, so the whole document is under the non-deductible code.
    for (int row = 0; row < rows; ++row)
        TypeRow(window, row, "Spese varie", "99999999999,99", "ID");
    EXPECT_EQ(window.importoiva[rows - 1]->text(), "22.000.000.000,00");
    window.command1->click();
    QApplication::processEvents();
    ASSERT_TRUE(window.entryOffered()) << messages->texts().back().toStdString();
    messages->shown.clear();
    const QString widest =
        platform::FormatAmount(platform::Currency::FromCents(2'200'000'000'000).Times(rows));
    EXPECT_EQ(widest, "308.000.000.000,00");
    EXPECT_EQ(window.text60->text(), widest);
    EXPECT_GE(window.text60->width(), core::WidthShowing(*window.text60, widest));
    window.text200->setText("Iva indetraibile");
    window.Command5->click();
    QApplication::processEvents();
    EXPECT_TRUE(messages->shown.empty()) << messages->texts().front().toStdString();
    EXPECT_FALSE(window.entryOffered());
    int entries = 0;
    for (const auto& [id, line] : PurchaseLines()) {
        // The blank protocol picks the cost entry out of the invoice's own lines, which carry
        // protocol 12.
        if (line.protocol.isEmpty()) {
            ++entries;
            // The stored amount is a floating-point number, so it is brought back to a currency
            // value and compared as text, to the cent, with what the field showed.
            EXPECT_EQ(platform::FormatAmount(platform::Currency::FromStored(line.nonVatAmount)),
                      widest);
        }
    }
    EXPECT_EQ(entries, 1);
}

// The offered entry by the keyboard: Tab goes from the account to the description, then to
// "Registra" and "Annulla", and Shift+Tab back the same way; a description typed after Tab from
// the account is registered with the cost.
TEST_F(WindowTest, TheOfferedEntryTakesTabFromTheAccountToTheDescriptionThenRegistra) {
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.autoNonDeductibleVatEntry = 1; });
    DocumentEntryWindow window(DocumentKind::PurchaseInvoice);
    Show(window);
    TypeInvoice(window);
    TypeRow(window, 1, "Spese varie", "10,05", "ID");
    window.command1->click();
    QApplication::processEvents();
    ASSERT_TRUE(window.entryOffered());
    messages->shown.clear();
    // The offer puts the focus on the account by itself; the table of moves starts from there.
    ASSERT_TRUE(window.text50->hasFocus());
    // Three steps forward and three back end on the account again, where the second part of the
    // test starts.
    const struct {
        Qt::Key key;
        QWidget* reached;
    } moves[] = {
        {Qt::Key_Tab, window.text200},     {Qt::Key_Tab, window.Command5},
        {Qt::Key_Tab, window.Command6},    {Qt::Key_Backtab, window.Command5},
        {Qt::Key_Backtab, window.text200}, {Qt::Key_Backtab, window.text50},
    };
    for (const auto& move : moves) {
        // The key goes to whichever widget has the focus, as on a real keyboard, so a wrong step
        // also shows in the moves after it.
        QTest::keyClick(QApplication::focusWidget(), move.key);
        EXPECT_EQ(QApplication::focusWidget(), move.reached)
            << move.reached->objectName().toStdString();
    }
    // Passing over "Registra" and "Annulla" must neither register nor cancel the entry.
    ASSERT_TRUE(window.entryOffered());
    ASSERT_TRUE(window.text50->hasFocus());
    QTest::keyClick(window.text50, Qt::Key_Tab);
    ASSERT_TRUE(window.text200->hasFocus());
    // Selected first, so that the typing replaces any description already proposed instead of
    // adding to it.
    window.text200->selectAll();
    QTest::keyClicks(window.text200, "Costo iva indetraibile");
    QTest::keyClick(window.text200, Qt::Key_Tab);
    ASSERT_TRUE(window.Command5->hasFocus());
    QTest::keyClick(window.Command5, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_FALSE(window.entryOffered());
    const auto lines = PurchaseLines();
    ASSERT_EQ(lines.count(" 156"), 1u);
    EXPECT_EQ(lines.at(" 156").description, "Costo iva indetraibile");
    EXPECT_DOUBLE_EQ(lines.at(" 156").nonVatAmount, 2.21);
}

// In the main window's area the window's frame grows with the offered entry and stays on
// screen: the entry's buttons lie inside the visible area, and the frame shrinks back after.
TEST_F(WindowTest, TheOfferedEntryIsSeenInTheMainWindowsArea) {
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.autoNonDeductibleVatEntry = 1; });
    // A plain main window with an MDI area is enough here. The area belongs to the main window
    // once it is made the central widget, so it is not deleted by hand.
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1024, 720);
    // The global pointer now refers to a local object, so it has to be set back to null before
    // that object goes out of scope.
    core::mainframe::Set(&main);
    main.show();
    QApplication::setActiveWindow(&main);
    // ShowModeless finds the window by this name, so the factory must be registered first. The
    // cast below holds because the factory returns this very class.
    main_window::RegisterWindow(
        "MCFA", [] { return new DocumentEntryWindow(DocumentKind::PurchaseInvoice); });
    auto* window = static_cast<DocumentEntryWindow*>(main_window::ShowModeless("MCFA"));
    // The area wraps the window in a frame, reached as its parent. The checked cast gives null if
    // the window was opened outside the area.
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(frame, nullptr);
    QApplication::processEvents();
    // A copy taken once the pending layout has run, as the size to return to after the entry is
    // closed.
    const QRect before = frame->geometry();
    // Seen: the control lies in the area's viewport and in the frame's contents.
    auto seen = [&](const QWidget* control) {
        const QRect inArea(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
        const QRect contents = frame->contentsRect().translated(frame->pos());
        return control->isVisible() && area->viewport()->rect().contains(inArea) &&
               contents.contains(inArea);
    };
    EXPECT_TRUE(seen(window->command1));

    TypeInvoice(*window);
    TypeRow(*window, 1, "Spese varie", "10,05", "ID");
    window->command1->click();
    QApplication::processEvents();
    ASSERT_TRUE(window->entryOffered());
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             window->text60, window->text200, window->text50, window->Command5, window->Command6})
        EXPECT_TRUE(seen(control)) << control->objectName().toStdString();
    EXPECT_TRUE(seen(window->command1)) << "the registered invoice stays on screen";
    EXPECT_TRUE(window->text50->hasFocus());

    window->text200->setText("Iva indetraibile");
    window->Command5->click();
    QApplication::processEvents();
    ASSERT_FALSE(window->entryOffered());
    // The size alone is compared: the frame may have been moved to keep the entry on screen.
    EXPECT_EQ(frame->size(), before.size());
    EXPECT_TRUE(seen(window->command1));
    main_window::ClearWindowRegistry();
    core::mainframe::Set(nullptr);
}

// The supplier typed with the completion: the letter the completion shows next keeps it, and
// a text that names no supplier is refused on leaving with the reason.
TEST_F(WindowTest, TheSupplierTypedKeepsItsCompletionAndARefusalSaysWhy) {
    // The fixture turns completion off, so this test turns it on before it builds the window.
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.autoComplete = 1; });
    AddEntry("00104", "Alfa Forniture Srl", "f");
    DocumentEntryWindow window(DocumentKind::PurchaseInvoice);
    Show(window);
    window.Text5->setFocus();
    QTest::keyClicks(window.Text5, "Alf");
    EXPECT_EQ(window.Text5->text(), "Alfa Forniture Srl");
    // The next letter equals the first one proposed, so the text stays and the selection shrinks:
    // after "Alfa" just " Forniture Srl" is still selected. Leaving the field then accepts the
    // whole name.
    QTest::keyClicks(window.Text5, "a");
    EXPECT_EQ(window.Text5->text(), "Alfa Forniture Srl");
    EXPECT_EQ(window.Text5->selectedText(), " Forniture Srl");
    QTest::keyClick(window.Text5, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(window.Text5->text(), "Alfa Forniture Srl");
    EXPECT_TRUE(window.controp[0]->hasFocus());
    EXPECT_TRUE(messages->shown.empty());

    // A name that is no entry's, a customer's name, an account that is no account: each is
    // refused with its reason and the field keeps the focus.
    const struct {
        QLineEdit* field;
        const char* typed;
        const char* told;
    } refusals[] = {
        {window.Text5, "Alfx", "Fornitore non trovato"},
        {window.Text5, "ROSSI SRL", "Fornitore non trovato: la descrizione è di un cliente"},
        {window.controp[0], "Merci varie", "Conto non trovato"},
        {window.controp[0], "BIANCHI SPA", "Conto non trovato: la descrizione è di un fornitore"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.typed);
        messages->shown.clear();
        refusal.field->setFocus();
        refusal.field->clear();
        QTest::keyClicks(refusal.field, QString::fromUtf8(refusal.typed));
        // Puts the cursor at the end and drops any selection the completion has left.
        refusal.field->end(false);
        QTest::keyClick(refusal.field, Qt::Key_Tab);
        QApplication::processEvents();
        // Stops here if the count is wrong, because the next lines read the first message by its
        // index.
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_EQ(messages->shown[0].text, QString::fromUtf8(refusal.told));
        EXPECT_EQ(messages->shown[0].title, "Errore");
        EXPECT_TRUE(refusal.field->hasFocus());
        // The next case may move to another field. A refused name left here would be refused again
        // on that move, and its message would be added to the one expected.
        refusal.field->clear();
    }
}

}  // namespace
}  // namespace documents
