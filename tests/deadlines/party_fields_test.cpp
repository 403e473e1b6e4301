// The party fields of REGSCA (text1) and STSCAD (text10): the type-ahead completes with the
// kind of party the options choose, and F5 opens that kind's picker.
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "accounts/windows/search_picker_window.h"
#include "core/records/parameters_record.h"
#include "deadlines/windows/deadline_entry_window.h"
#include "deadlines/windows/deadline_print_window.h"
#include "deadlines_fixture.h"
#include "support/fixtures/session_records.h"

namespace deadlines {
namespace {

// Checks that the kind of party chosen by the option buttons decides both the type-ahead and the
// F5 picker. The setup stores a customer ("c") and a supplier ("f") whose names both begin with
// "Bianchi", so the typed letters alone cannot tell them apart, and switches on autoComplete in
// the session parameters before a window is built. The tests then drive real windows through key
// presses and clicks.
class PartyFieldsTest : public DeadlinesTest {
protected:
    void SetUp() override {
        DeadlinesTest::SetUp();
        AddParty("00042", "Bianchi Luca", "c");
        AddParty("00043", "Bianchi Srl", "f");
        ChangeSessionParameters([&](core::ParametersRecord& p) { p.autoComplete = 1; });
    }
};

TEST_F(PartyFieldsTest, TheFieldCompletesWithTheChosenKind) {
    REGSCA entry;
    STSCAD report;
    struct Case {
        const char* what;
        QLineEdit* field;
        QRadioButton* customers;
        QRadioButton* suppliers;
    } cases[] = {{"REGSCA", entry.text1, entry.Option1, entry.Option2},
                 {"STSCAD", report.text10, report.Option1, report.Option3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.field->clear();
        Type(c.field, "BIA");
        EXPECT_EQ(c.field->text(), "Bianchi Luca");
        // The stored spelling replaces the typed capitals, and what follows the three typed
        // letters stays selected: "Bia" typed, "nchi Luca" proposed.
        EXPECT_EQ(c.field->selectedText(), "nchi Luca");
        c.suppliers->click();
        c.field->clear();
        Type(c.field, "BIA");
        EXPECT_EQ(c.field->text(), "Bianchi Srl");
    }
}

// No option is clicked before the first F5, so the test also relies on a new REGSCA starting on
// customers.
TEST_F(PartyFieldsTest, F5OpensThePickerOfTheChosenKind) {
    REGSCA entry;
    QStringList pickers;
    // Set before F5 is pressed, because it answers the picker while that dialog is open.
    messages->otherDialogs = [&](QDialog& dialog) {
        auto& picker = dynamic_cast<accounts::SearchPicker&>(dialog);
        pickers << picker.objectName();
        picker.List1->setCurrentRow(0);
        picker.List1DblClick();
    };
    entry.text1->setText("bia");
    Press(entry.text1, Qt::Key_F5);
    EXPECT_EQ(entry.text1->text(), "Bianchi Luca");
    entry.Option2->click();
    entry.text1->setText("bia");
    Press(entry.text1, Qt::Key_F5);
    EXPECT_EQ(entry.text1->text(), "Bianchi Srl");
    EXPECT_EQ(pickers, QStringList({"ricerca2", "ricerca3"}));
}

}  // namespace
}  // namespace deadlines
