// Register sheet numbering NUMERAZ: the checks of "OK" and the sheets it prints straight to
// the printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/session.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/sheet_numbering_window.h"
#include "core/windows/window_controls.h"
#include "platform/number_edit.h"
#include "platform/printers.h"
#include "support/fixtures/message_recorder.h"
#include "support/qt_printers.h"

namespace {

class SheetNumberingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the window is built, because the caption of Check1 already contains the year
        // when the window opens.
        core::gYear = "2024";
        platform::SetPrintTarget([this](const platform::PrintDocument& document, const QString&) {
            printed.push_back(document);
            return true;
        });
        // Counts dialogs other than messages, so a preview opening by mistake would be noticed.
        messages.otherDialogs = [this](QDialog&) { ++otherDialogs; };
        window = new core::NUMERAZ;
    }

    void TearDown() override {
        // The QPointer turns null if the window has already been deleted, and deleting null does
        // nothing, so this holds for a window that closed itself too.
        delete window.data();
        core::UnloadAntep();
        platform::SetPrintTarget(nullptr);
        core::gYear.clear();
    }

    // Overwrites the same five fields on each call, so one window can serve many cases. The
    // default first line is 20 characters long, and the column limits in the cases depend on that.
    void Fill(const QString& first, const QString& last, const QString& column,
              const QString& line1 = "Registro IVA vendite", const QString& skip = "") {
        window->text1->setText(line1);
        window->text10->setText(first);
        window->text11->setText(last);
        window->text20->setText(column);
        window->text21->setText(skip);
    }

    MessageRecorder messages;
    QPointer<core::NUMERAZ> window;
    std::vector<platform::PrintDocument> printed;
    int otherDialogs = 0;
};

struct CheckCase {
    const char* first;
    const char* last;
    const char* column;
    const char* message;  // "" when the sheets are printed
};

TEST_F(SheetNumberingTest, OkChecksTheNumbersAndTheColumnInOrder) {
    // Several rows break more than one rule, and the single message expected shows which check
    // comes first: all fields empty reports only the initial number, and 5 to 3 with no column
    // reports the order. Zero counts as no number. Column 19 falls short of the 20 characters of
    // the first line.
    const CheckCase cases[] = {
        {"", "", "", "Non è stato inserito il numero iniziale"},
        {"0", "3", "30", "Non è stato inserito il numero iniziale"},
        {"1", "", "30", "Non è stato inserito il numero finale"},
        {"5", "3", "", "Il numero finale è minore del numero iniziale"},
        {"1", "3", "", "Non è stato inserito il numero della colonna di stampa della numerazione "},
        {"1", "3", "19",
         "il numero della colonna di stampa della numerazione è errato. Deve essere maggiore "
         "della lunghezza della prima riga."},
        {"1", "3", "20", ""},  // equal to the length of "Registro IVA vendite": accepted
        {"5", "5", "30", ""},
    };
    for (const CheckCase& c : cases) {
        // The window and the recorders are shared by all rows, so both lists are emptied to leave
        // only what this click produced.
        messages.shown.clear();
        printed.clear();
        Fill(c.first, c.last, c.column);
        window->command1->click();
        if (QString(c.message).isEmpty()) {
            EXPECT_TRUE(messages.shown.empty()) << c.first << " " << c.last << " " << c.column;
            EXPECT_EQ(printed.size(), 1u);
        } else {
            ASSERT_EQ(messages.shown.size(), 1u) << c.message;
            EXPECT_EQ(messages.shown[0].text, c.message);
            EXPECT_EQ(messages.shown[0].style, 48);
            EXPECT_EQ(messages.shown[0].title, "");
            EXPECT_TRUE(printed.empty()) << c.message;
        }
    }
    ASSERT_TRUE(window);  // the window stays open after printing
    EXPECT_EQ(printed.back().PageCount(), 1);  // 5 to 5: one sheet
    // The 20 characters of the first line are padded with 10 blanks, so the number starts at
    // position 30, counted from zero.
    EXPECT_EQ(printed.back().pages[0].Texts().first(), "Registro IVA vendite          5");
}

TEST_F(SheetNumberingTest, EachSheetCarriesTheHeadingAndItsNumberAtTheColumn) {
    EXPECT_EQ(window->Check1->text(), "Stampa: 2024/numero");
    // Every field shows the fixed-width face.
    const QWidget* fields[] = {window->text1, window->text10, window->text20, window->text21};
    for (const QWidget* field : fields) {
        EXPECT_EQ(field->font().family(), core::FieldFont().family())
            << field->objectName().toStdString();
    }
    // The skip of 2 becomes two empty lines at the top of each sheet, before the first line.
    Fill("1", "3", "30", "Registro IVA vendite", "2");
    window->text2->setText("Alfa S.r.l.");
    // Nothing is entered between text2 and text4, and the sheet keeps an empty line there instead
    // of moving the last line up.
    window->text4->setText("P. IVA 01234567890");
    window->Check1->setChecked(true);
    window->command1->click();

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(otherDialogs, 0);  // no preview
    ASSERT_EQ(printed.size(), 1u);
    const platform::PrintDocument& document = printed[0];
    ASSERT_EQ(document.PageCount(), 3);
    for (int n = 1; n <= 3; ++n) {
        // Column 30 less the 20 characters of the text leaves 10 blanks. With Check1 ticked, it is
        // the year that starts at the column, and the sheet number follows the slash.
        const QString first = "Registro IVA vendite" + QString(10, ' ') + "2024/" +
                              QString::number(n);
        EXPECT_EQ(document.pages[n - 1].Texts(),
                  QStringList({"", "", first, "Alfa S.r.l.", "", "P. IVA 01234567890"}));
        EXPECT_EQ(first.indexOf("2024/"), 30);
    }
}

TEST_F(SheetNumberingTest, EnterPrintsFromAFieldAndClosesFromTheCancelButton) {
    Fill("1", "2", "30");
    window->show();
    QApplication::setActiveWindow(window);

    // The fields hold values that would print, so an empty list after Return shows that the
    // focused button took the key and not OK.
    window->Command2->setFocus();
    QTest::keyClick(window->Command2, Qt::Key_Return);
    EXPECT_TRUE(printed.empty());

    // The second half uses a new window, filled again, so it does not depend on what the key did
    // to the first.
    window = new core::NUMERAZ;
    Fill("1", "2", "30");
    window->show();
    QApplication::setActiveWindow(window);
    // From a text field Return acts as OK: sheets 1 and 2 go out together as one document.
    window->text1->setFocus();
    QTest::keyClick(window->text1, Qt::Key_Return);
    EXPECT_EQ(printed.size(), 1u);
}

}  // namespace
