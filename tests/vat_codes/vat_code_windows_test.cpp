// rtiva and vistiva: the VAT code table edited and shown.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/value_domains.h"
#include "core/windows/message_window.h"
#include "platform/number_edit.h"
#include "support/fixtures/write_faults.h"
#include "vat_archives.h"
#include "vat_codes/vat_code_table.h"
#include "vat_codes/windows/vat_code_table_window.h"
#include "vat_codes/windows/vat_code_view_window.h"

namespace vat_codes {
namespace {

// Starts each test with rows that differ in one respect: a plain rate, a percentage of 100, a
// partial one, a zero rate, an empty code that still has stored values, and text that looks like
// markup. Rows not set here, such as 6 and 7, are the ones the tests type into.
class VatCodeWindowsTest : public VatArchives {
protected:
    void SetUp() override {
        VatArchives::SetUp();
        SetCode(0, QStringLiteral("22"), 22, 0, QStringLiteral("Aliquota ordinaria"));
        SetCode(1, QStringLiteral("10"), 10, 0, QStringLiteral("Aliquota ridotta"));
        SetCode(2, QStringLiteral("ND"), 22, 100, QStringLiteral("Iva indetraibile"));
        SetCode(3, QStringLiteral("P5"), 6.4, 50, QStringLiteral("Parziale"));
        SetCode(4, QStringLiteral("E"), 0, 0, QStringLiteral("Esente art. 10"));
        // Rate 4 and percentage 100 are stored without a code, so a window that judged a row by
        // its rate or description instead of its code would show them.
        SetCode(5, QString(), 4, 100, QStringLiteral("Riga libera"));  // a free row
        SetCode(9, QStringLiteral("<i"), 4, 0, QStringLiteral("<b>Grassetto</b>"));
    }
};

TEST_F(VatCodeWindowsTest, TableLoadsAndSavesEveryRow) {
    rtiva window;
    EXPECT_EQ(window.text1[0]->text(), QStringLiteral("22"));
    EXPECT_EQ(window.Text2[3]->text(), QStringLiteral("6,4"));
    EXPECT_TRUE(window.Check1[2]->isChecked());
    EXPECT_FALSE(window.Check1[3]->isChecked());  // only exactly 100 ticks the box
    EXPECT_EQ(window.text4[4]->text(), QStringLiteral("Esente art. 10"));
    EXPECT_TRUE(window.Text2[5]->text().isEmpty());  // a free row shows nothing
    EXPECT_TRUE(window.text4[5]->text().isEmpty());
    EXPECT_EQ(window.text1[0]->maxLength(), 2);

    window.show();
    // Only the code is cleared. Text2[1] and text4[1] still show 10 and the description, and the
    // save takes what the fields show.
    window.text1[1]->clear();                 // the code leaves the table
    window.text1[6]->setText(QStringLiteral("a1"));
    window.Text2[6]->setText(QStringLiteral("5"));
    window.Check1[6]->setChecked(true);
    window.text4[6]->setText(QStringLiteral("Nuovo"));
    window.command1->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(messages.shown.empty());

    const core::VatCodeRecord emptied = StoredCode(1);
    EXPECT_TRUE(emptied.code.isEmpty());
    EXPECT_EQ(emptied.rate, 10);  // what the row still showed is written with it
    EXPECT_EQ(emptied.description, QStringLiteral("Aliquota ridotta"));
    const core::VatCodeRecord added = StoredCode(6);
    EXPECT_EQ(added.code, QStringLiteral("a1"));
    EXPECT_EQ(added.rate, 5);
    EXPECT_EQ(added.nonDeductiblePercent, 100);
    EXPECT_EQ(added.description, QStringLiteral("Nuovo"));
    // Row 3 was loaded with 50 and its box unticked. The box can express only 100 or 0, so saving
    // the untouched row turns 50 into 0.
    EXPECT_EQ(StoredCode(3).nonDeductiblePercent, 0);  // a partial percentage becomes 0
    EXPECT_EQ(StoredCode(5).rate, 0);                  // the free row as shown: empty

    // Row 1 still stores rate 10, as checked above, yet a new window leaves the rate field empty
    // because the row has no code.
    rtiva reopened;
    EXPECT_TRUE(reopened.text1[1]->text().isEmpty());
    EXPECT_TRUE(reopened.Text2[1]->text().isEmpty());
}

// The comparison ignores case, but the message quotes the code as the first of the two rows spells
// it: "ND" from row 2, not the "nd" typed in row 7.
TEST_F(VatCodeWindowsTest, DuplicateCodeIgnoringCaseStopsTheSave) {
    rtiva window;
    window.show();
    window.text1[7]->setText(QStringLiteral("nd"));  // "ND" stands in row 2
    window.text4[7]->setText(QStringLiteral("changed"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window.text4[7], &escape);  // Esc keeps what was typed
    EXPECT_TRUE(window.isVisible());
    window.command1->click();
    // An ASSERT, because the lines below index shown[0], which must not be read when no message
    // came.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Il codice ND è stato inserito  2 volte"));
    EXPECT_EQ(messages.shown[0].style, core::kStyleExclamation);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Errore"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.text1[7]->text(), QStringLiteral("nd"));
    EXPECT_TRUE(StoredCode(7).code.isEmpty());  // nothing was written

    window.command2->click();  // "&Annulla" closes without writing
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(StoredCode(7).description.isEmpty());
}

// Makes the writes of a save fail one at a time and checks after each failure that the codes and
// descriptions are those read beforehand. A save that kept the rows written before the failure
// would show a mix of old and new.
TEST_F(VatCodeWindowsTest, TheTableIsStoredWholeOrNotAtAll) {
    VatCodeRows before;
    VatCodeRows typed;
    for (int row = 0; row < core::kVatCodeRows; ++row) {
        before[row] = StoredCode(row);
        // Two characters, as the table keeps a code: "N0" to "N9", then "MA" to "MO".
        typed[row].code = row < 10 ? QStringLiteral("N%1").arg(row)
                                   : QStringLiteral("M") + QChar(u'A' + (row - 10));
        // The row number serves as the rate, which stays inside the accepted 0 to 99 because the
        // last row is 24.
        typed[row].rate = row;
        typed[row].description = QStringLiteral("Nuova %1").arg(row);
    }
    FailEachWrite(
        core::kVatCodeRows + 1,  // the rows and the commit
        [&] { return SaveVatCodeRows(typed).saved; },
        [&] {
            for (int row = 0; row < core::kVatCodeRows; ++row) {
                SCOPED_TRACE(row);
                EXPECT_EQ(StoredCode(row).code, before[row].code);
                EXPECT_EQ(StoredCode(row).description, before[row].description);
            }
            EXPECT_EQ(messages.shown.size(), 1u) << "the archive error, once";
            // Emptied after each failure; otherwise the second one would find two messages and the
            // count of one would no longer hold.
            messages.shown.clear();
        });
    // The typed rows are expected in the archive here, so this relies on FailEachWrite ending with
    // a save that goes through.
    for (int row = 0; row < core::kVatCodeRows; ++row) EXPECT_EQ(StoredCode(row).code, typed[row].code);

    // "n3" repeats the "N3" of row 3. The result names the first row holding the code, 3, not the
    // row just changed, 24, which keeps the "MO" of the save before.
    typed[24].code = QStringLiteral("n3");
    const VatCodeTableSave refused = SaveVatCodeRows(typed);
    EXPECT_FALSE(refused.saved);
    ASSERT_TRUE(refused.duplicate);
    EXPECT_EQ(refused.duplicate->row, 3);
    EXPECT_EQ(StoredCode(24).code, QStringLiteral("MO"));
}

// A row's rate within 0 to 99 and its non-deductible percentage within 0 to 100: the edges
// are stored, one step beyond is refused with its reason and writes no row.
TEST_F(VatCodeWindowsTest, RatesAndPercentagesKeepToTheirDomains) {
    const struct {
        const char* name;
        double rate;
        int percent;
        bool saved;
    } cases[] = {
        {"the largest", 99, 100, true},
        {"the smallest", 0, 0, true},
        {"a rate beyond 99", 99.01, 0, false},
        {"a rate below 0", -0.01, 0, false},
        {"a percentage beyond 100", 22, 101, false},
        {"a percentage below 0", 22, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An accepted case leaves "21" in row 0 and its own rate and percentage in row 24, so both
        // rows are set again before the next case.
        SetCode(0, QStringLiteral("22"), 22);
        SetCode(24, QStringLiteral("X"), 4);
        VatCodeRows typed, before;
        for (int row = 0; row < core::kVatCodeRows; ++row)
            typed[row] = before[row] = StoredCode(row);
        // The first row gets a valid change and the last row the value under test. If rows were
        // written before all of them had been judged, a refused case would leave "21" stored in
        // row 0.
        typed[0].code = QStringLiteral("21");
        typed[24].rate = c.rate;
        typed[24].nonDeductiblePercent = static_cast<std::int16_t>(c.percent);
        messages.shown.clear();
        const VatCodeTableSave saved = SaveVatCodeRows(typed);
        EXPECT_EQ(saved.saved, c.saved);
        // A value outside its domain is refused without naming a duplicate, so a caller can tell
        // the two refusals apart.
        EXPECT_FALSE(saved.duplicate);
        const VatCodeRows& expected = c.saved ? typed : before;
        for (int row = 0; row < core::kVatCodeRows; ++row) {
            const core::VatCodeRecord stored = StoredCode(row);
            EXPECT_EQ(core::VatCodeRecord::Tie(stored), core::VatCodeRecord::Tie(expected[row]))
                << "row " << row;
        }
        EXPECT_EQ(messages.texts(),
                  c.saved ? std::vector<QString>{} : std::vector<QString>{core::kBeyondDomainText});
    }
}

TEST_F(VatCodeWindowsTest, AFailedSaveKeepsTheWindowWithWhatWasTyped) {
    rtiva window;
    window.show();
    window.text1[6]->setText(QStringLiteral("a1"));
    {
        // The fault lasts only as long as this block. The second click further down therefore runs
        // with writes working, and the same window saves what it kept.
        isam::testing::WriteFault fault(3, isam::kFailed);
        window.command1->click();
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("Posizione:  141")))
        << messages.shown[0].text.toStdString();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.text1[6]->text(), QStringLiteral("a1"));
    EXPECT_EQ(StoredCode(0).code, QStringLiteral("22"));
    EXPECT_TRUE(StoredCode(6).code.isEmpty());
    window.command1->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(StoredCode(6).code, QStringLiteral("a1"));
}

TEST_F(VatCodeWindowsTest, ViewShowsCodesRatesAndTheNonDeductibleMark) {
    vistiva window;
    EXPECT_EQ(window.Label1[0]->text(), QStringLiteral("22"));
    EXPECT_EQ(window.Label2[0]->text(), QStringLiteral("22"));
    EXPECT_EQ(window.Label2[3]->text(), QStringLiteral("6,4"));
    // A zero rate is shown as "0" because row 4 has a code. Row 5 below stays blank because it has
    // none, so an empty label means a free row and not a rate of zero.
    EXPECT_EQ(window.Label2[4]->text(), QStringLiteral("0"));
    // The window has not been shown yet, so isVisible() would be false for every label. isHidden()
    // tells whether the label itself was hidden.
    EXPECT_TRUE(window.Label3[0]->isHidden());
    EXPECT_FALSE(window.Label3[2]->isHidden());
    EXPECT_EQ(window.Label3[2]->text(), QStringLiteral("X"));
    EXPECT_TRUE(window.Label3[3]->isHidden());  // a partial percentage shows no mark
    EXPECT_EQ(window.Label4[4]->text(), QStringLiteral("Esente art. 10"));
    // A free row shows nothing, not even what it stores.
    EXPECT_TRUE(window.Label2[5]->text().isEmpty());
    EXPECT_TRUE(window.Label3[5]->isHidden());
    EXPECT_TRUE(window.Label4[5]->text().isEmpty());

    window.show();
    // A description is shown as stored, never read as markup.
    EXPECT_EQ(window.Label4[9]->text(), QStringLiteral("<b>Grassetto</b>"));
    // QLabel's text() returns the same string whether or not it is drawn as rich text, so the
    // comparison above cannot tell the two apart. The text format can: under the default, Qt
    // guesses from the content.
    for (QLabel* cell : {window.Label1[9], window.Label2[9], window.Label4[9]}) {
        EXPECT_EQ(cell->textFormat(), Qt::PlainText);
    }
    // Enter is sent before Esc because Esc closes the window, and after that an Enter that leaves
    // it open could not be observed.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(window.isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &escape);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace vat_codes
