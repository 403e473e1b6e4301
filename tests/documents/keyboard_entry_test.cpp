// The purchase invoice typed from the keyboard as a user types it, in the main window's area:
// a button pressed while a field still holds the focus (its access key, a click, Enter in the
// revision's frame) leaves the field first, Tab goes forward from a VAT box clicked into, and
// a typed registration date is stored as typed.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "core/dates.h"
#include "core/session.h"
#include "core/windows/date_field.h"
#include "documents/protocol_proposal.h"
#include "documents/registration_to_revise.h"
#include "documents/windows/document_entry_window.h"
#include "documents/windows/registered_windows.h"
#include "documents_fixture.h"
#include "main_window/command_dispatch.h"
#include "main_window/main_window.h"
#include "main_window/window_registry.h"
#include "platform/number_edit.h"
#include "support/fixtures/button_press.h"

namespace documents {
namespace {

using testsupport::Press;

class KeyboardEntry : public DocumentsTest {
protected:
    void SetUp() override {
        DocumentsTest::SetUp();
        main_window::ClearWindowRegistry();
        RegisterWindows();
        main_ = std::make_unique<main_window::MDIForm1>();
        main_->show();
        QApplication::setActiveWindow(main_.get());
    }
    void TearDown() override {
        main_.reset();
        main_window::ClearWindowRegistry();
        DocumentsTest::TearDown();
    }

    // The purchase invoice opened from the menu, the focus in its registration date.
    DocumentEntryWindow& OpenPurchaseInvoice() {
        main_window::RunMenuKey("b3");
        QApplication::processEvents();
        auto* window = static_cast<DocumentEntryWindow*>(main_window::OpenWindow("MCFA"));
        EXPECT_TRUE(window->text1->hasFocus());
        return *window;
    }

    // Types `text` into the field that has the focus, then Tab.
    static void TypeAndTab(const QString& text) {
        QWidget* field = QApplication::focusWidget();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // From the registration date to the first row's VAT code, key by key: registered on 02/04,
    // "FT 1" of BIANCHI SPA, 410,33 on "Merci c/acquisti"; the code typed, not yet left.
    static void TypeInvoiceUpToTheCode(DocumentEntryWindow& window, const QString& code) {
        TypeAndTab("0204");  // "__/__/" and the year stand: day and month
        ASSERT_TRUE(window.Text7->hasFocus());
        // Back into the date and on again: the date typed stays as typed.
        QTest::keyClick(window.Text7, Qt::Key_Backtab);
        ASSERT_TRUE(window.text1->hasFocus());
        EXPECT_EQ(window.text1->text(), "02/04/" + core::gYear);
        QTest::keyClick(window.text1, Qt::Key_Tab);
        ASSERT_TRUE(window.Text7->hasFocus());
        TypeAndTab(QString());  // the protocol proposed
        TypeAndTab("FT 1");
        TypeAndTab(QString());  // the document date takes the registration date
        TypeAndTab("BIANCHI SPA");
        ASSERT_TRUE(window.controp[0]->hasFocus()) << "the total is skipped";
        TypeAndTab("Merci c/acquisti");
        TypeAndTab("410,33");
        ASSERT_TRUE(window.codiva[0]->hasFocus());
        QTest::keyClicks(window.codiva[0], code);
    }

    std::unique_ptr<main_window::MDIForm1> main_;
};

// The buttons that act from a field of the registration window (it has no default button).
class KeyboardEntryTest : public KeyboardEntry, public ::testing::WithParamInterface<Press> {};

INSTANTIATE_TEST_SUITE_P(Buttons, KeyboardEntryTest,
                         ::testing::Values(Press::AccessKey, Press::Click),
                         [](const auto& info) { return testsupport::PressName(info.param); });

TEST_P(KeyboardEntryTest, ACodeTypedAndSavedByAButtonStoresItsVat) {
    const Press press = GetParam();
    {
        DocumentEntryWindow& window = OpenPurchaseInvoice();
        TypeInvoiceUpToTheCode(window, "22");
        testsupport::PressFromField(press, window.command1);

        EXPECT_TRUE(messages->shown.empty()) << messages->texts().front().toStdString();
        const auto lines = PurchaseLines();
        ASSERT_EQ(lines.size(), 1u);
        const core::PurchaseVatRowRecord& line = lines.begin()->second;
        EXPECT_EQ(line.taxableAmount, 410.33);
        EXPECT_EQ(line.vatAmount, 90.27);
        EXPECT_EQ(line.registrationDate, Date("02/04"));
        EXPECT_EQ(line.registrationMonth, "04");
        std::vector<double> instalments;
        for (const auto& [id, deadline] : SupplierDeadlines())
            instalments.push_back(deadline.amount);
        EXPECT_EQ(instalments, std::vector<double>({250.30, 250.30}));
        EXPECT_EQ(window.text1->text(), core::gYearDateMask) << "the next date typed anew";
    }
}

TEST_P(KeyboardEntryTest, AFieldThatRefusesItsTextStopsTheButton) {
    const Press press = GetParam();
    {
        DocumentEntryWindow& window = OpenPurchaseInvoice();
        TypeInvoiceUpToTheCode(window, "99");  // no such code
        const int beepsBefore = beeps;
        testsupport::PressFromField(press, window.command1);
        EXPECT_EQ(beeps, beepsBefore + 1);
        EXPECT_TRUE(window.codiva[0]->hasFocus());
        EXPECT_TRUE(messages->shown.empty());
        EXPECT_TRUE(PurchaseLines().empty());
        ExpectNothingWritten();
    }
}

TEST_P(KeyboardEntryTest, AVatCorrectedByHandIsSavedAsCorrectedAndTabGoesOnToTheNextRow) {
    const Press press = GetParam();
    {
        DocumentEntryWindow& window = OpenPurchaseInvoice();
        TypeInvoiceUpToTheCode(window, "22");
        QTest::keyClick(window.codiva[0], Qt::Key_Tab);
        ASSERT_EQ(window.importoiva[0]->text(), "90,27");

        // Clicked into, corrected, left by Tab: on to the next row, the date untouched.
        QTest::mouseClick(window.importoiva[0], Qt::LeftButton);
        ASSERT_TRUE(window.importoiva[0]->hasFocus());
        window.importoiva[0]->selectAll();
        QTest::keyClicks(window.importoiva[0], "90,28");
        QTest::keyClick(window.importoiva[0], Qt::Key_Tab);
        EXPECT_TRUE(window.controp[1]->hasFocus());
        EXPECT_EQ(window.text1->text(), Date("02/04"));
        EXPECT_EQ(window.Text6->text(), "500,61");

        // Corrected again and saved from the VAT box itself.
        QTest::mouseClick(window.importoiva[0], Qt::LeftButton);
        window.importoiva[0]->selectAll();
        QTest::keyClicks(window.importoiva[0], "90,29");
        testsupport::PressFromField(press, window.command1);
        EXPECT_TRUE(messages->shown.empty()) << messages->texts().front().toStdString();
        const auto lines = PurchaseLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines.begin()->second.vatAmount, 90.29);
        EXPECT_EQ(lines.begin()->second.registrationMonth, "04");
    }
}

// The protocol at the last of five digits: an invoice typed at 99999 is registered; entered
// again for the next invoice, the field proposes nothing (never "10000", 100000 cut to its five
// characters) and says once that the numbering is full and a free number may be typed. The
// focus coming back after another message - the save's refusal of no protocol, a protocol
// already registered - brings no second such message and keeps what was typed; a free protocol
// typed is then registered, the counter left at its last.
TEST_F(KeyboardEntry, AfterProtocol99999TheFieldSaysOnceTheNumberingIsFullAndKeepsANumberTyped) {
    const QString full = ProtocolNumberingFullText();
    SetCounter("prot1", 99998);
    DocumentEntryWindow& window = OpenPurchaseInvoice();
    TypeInvoiceUpToTheCode(window, "22");
    testsupport::PressFromField(Press::AccessKey, window.command1);
    EXPECT_TRUE(messages->shown.empty()) << messages->texts().front().toStdString();
    ASSERT_EQ(PurchaseLines().size(), 1u);
    EXPECT_EQ(PurchaseLines().begin()->second.protocol, "99999");
    EXPECT_EQ(CounterValue("prot1"), 99999);

    ASSERT_TRUE(window.text1->hasFocus());
    TypeAndTab("0304");
    ASSERT_TRUE(window.Text7->hasFocus());
    EXPECT_EQ(window.Text7->text(), "");
    EXPECT_EQ(messages->texts(), std::vector<QString>{full});
    EXPECT_EQ(messages->shown.front().title, "Errore");
    messages->shown.clear();
    TypeAndTab(QString());
    TypeAndTab("FT 2");
    TypeAndTab(QString());
    TypeAndTab("BIANCHI SPA");
    TypeAndTab("Merci c/acquisti");
    TypeAndTab("100");
    QTest::keyClicks(window.codiva[0], "22");
    // Clicked: the offscreen platform gives the access key to no button once a message has
    // been answered through the modal seam (on a display the key presses it all the same).
    testsupport::PressFromField(Press::Click, window.command1);
    EXPECT_EQ(messages->texts(),
              std::vector<QString>{"NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO"});
    ASSERT_TRUE(window.Text7->hasFocus());
    EXPECT_EQ(window.Text7->text(), "");
    EXPECT_EQ(PurchaseLines().size(), 1u) << "only the invoice at 99999";
    messages->shown.clear();

    TypeAndTab("99999");
    EXPECT_EQ(messages->texts(), std::vector<QString>{"Protocollo già registrato"});
    ASSERT_TRUE(window.Text7->hasFocus());
    EXPECT_EQ(window.Text7->text(), "99999");
    messages->shown.clear();

    window.Text7->selectAll();
    QTest::keyClicks(window.Text7, "7");
    testsupport::PressFromField(Press::Click, window.command1);
    EXPECT_TRUE(messages->shown.empty()) << messages->texts().front().toStdString();
    const auto lines = PurchaseLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& line) { return line.second.protocol == "00007"; }),
              1);
    EXPECT_EQ(CounterValue("prot1"), 99999);
}

TEST_F(KeyboardEntry, EnterOnTheRevisionsDefaultButtonLeavesTheCodeFirst) {
    {
        DocumentEntryWindow& window = OpenPurchaseInvoice();
        TypeInvoiceUpToTheCode(window, "22");
        testsupport::PressFromField(Press::AccessKey, window.command1);
        ASSERT_EQ(PurchaseLines().size(), 1u);
        window.close();
    }
    // The revision in its dialog frame: its "&Registra" is the frame's default button.
    messages->otherDialogs = [](QDialog& frame) {
        frame.show();
        QApplication::setActiveWindow(&frame);
        QApplication::processEvents();
        auto* revision = frame.findChild<DocumentEntryWindow*>();
        ASSERT_NE(revision, nullptr);
        revision->codiva[0]->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(revision->codiva[0], "10");
        testsupport::PressFromField(Press::Enter, revision->command1);
    };
    main_window::ShowModal(
        "MCFA2", RegistrationToRevise{PurchaseLines().begin()->second.registrationNumber});
    messages->otherDialogs = {};
    EXPECT_TRUE(messages->shown.empty()) << messages->texts().front().toStdString();
    const auto lines = PurchaseLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.begin()->second.vatCode, "10");
    EXPECT_EQ(lines.begin()->second.vatAmount, 41.03);
}

}  // namespace
}  // namespace documents
