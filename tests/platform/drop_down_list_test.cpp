// The drop-down list: typing chooses the first item that begins with what was typed within the
// typing interval, blanks included, as a click would; the list opens on Alt+Down and F4 only.
#include "platform/drop_down_list.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <vector>

#include "support/qt_printers.h"
#include "support/timed_keys.h"

namespace {

using testsupport::PressTimed;
using testsupport::TypeTimed;

// The two names part at the ninth character: "Azienda " fits both and settles on the first, and
// the "d" after it moves the choice to the second.
const QStringList kCompanies = {"Azienda AAAAAAAAA", "Azienda di prova"};
// Typing "R" reaches the second item, "Rim" the third, and "Rimessa diretta a" the fourth, so one
// long text passes through several choices on its way.
const QStringList kTerms = {"Bonifico bancario 30 gg.", "Ri.Ba. 30 gg. f.m.",
                            "Rimessa diretta 30 gg.", "Rimessa diretta a vista"};

// Records what each of the two user-choice signals reports, as texts in order of arrival, and
// keeps one running clock for the keys sent to the list.
class DropDownListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With an interval of zero the key step, interval / 4, would be zero too, and typing could
        // not be told from a pause.
        ASSERT_GT(interval, 0u);
        list.setGeometry(10, 10, 300, 24);
        // The index is turned into its text at once, while the items are still in the list, so
        // that this record can be compared with the one of textActivated.
        QObject::connect(&list, &QComboBox::activated,
                         [this](int index) { activated << list.itemText(index); });
        QObject::connect(&list, &QComboBox::textActivated,
                         [this](const QString& text) { textActivated << text; });
    }
    // Adding to an empty list that is not editable makes Qt choose the first item, so the wanted
    // choice is set afterwards; -1 leaves none. Neither call counts as a user's choice, so nothing
    // is recorded.
    void Fill(const QStringList& items, int chosen) {
        list.addItems(items);
        list.setCurrentIndex(chosen);
    }
    // Each burst typed at typing speed, a pause longer than the typing interval before the next.
    void TypeBursts(const QStringList& bursts) {
        // With an interval of 400, keys come 100 apart and each burst starts 401 after the time
        // handed back by the one before. The first burst waits as well, so text typed in an
        // earlier case is not continued.
        for (const QString& burst : bursts)
            at = TypeTimed(&list, burst, at + interval + 1, interval / 4);
    }

    const quint64 interval = static_cast<quint64>(QApplication::keyboardInputInterval());
    platform::DropDownList list;
    QStringList activated;
    QStringList textActivated;
    // Key times count up from here and are not reset between the cases of a test.
    quint64 at = 100000;
};

TEST_F(DropDownListTest, TypingChoosesTheFirstItemBeginningWithTheTextTypedWithinTheInterval) {
    // The expected activations hold one entry for each change of choice, not for each key: for
    // "2026" the first "2" chooses "2024", "0" and "2" keep it, and "6" chooses "2026".
    const struct Case {
        const char* what;
        QStringList items;
        int start;
        QStringList bursts;
        QString chosen;
        QStringList activated;  // in order
    } cases[] = {
        {"the whole name, blanks included",
         kCompanies,
         -1,
         {"Azienda di prova"},
         "Azienda di prova",
         {"Azienda AAAAAAAAA", "Azienda di prova"}},
        {"the first item of those that begin alike",
         kCompanies,
         1,
         {"Azienda "},
         "Azienda AAAAAAAAA",
         {"Azienda AAAAAAAAA"}},
        {"any case", kCompanies, 0, {"aZIENDA DI"}, "Azienda di prova", {"Azienda di prova"}},
        {"a payment term past those that begin alike",
         kTerms,
         0,
         {"Rimessa diretta a vista"},
         "Rimessa diretta a vista",
         {"Ri.Ba. 30 gg. f.m.", "Rimessa diretta 30 gg.", "Rimessa diretta a vista"}},
        {"a year", {"2024", "2025", "2026"}, -1, {"2026"}, "2026", {"2024", "2026"}},
        {"after a pause the text starts again",
         kTerms,
         0,
         {"Rim", "Bon"},
         "Bonifico bancario 30 gg.",
         {"Ri.Ba. 30 gg. f.m.", "Rimessa diretta 30 gg.", "Bonifico bancario 30 gg."}},
        {"a pause inside a name does not go on with it",
         kTerms,
         0,
         {"Rimessa d", "a vista"},
         "Rimessa diretta 30 gg.",
         {"Ri.Ba. 30 gg. f.m.", "Rimessa diretta 30 gg."}},
        {"nothing begins with the text: the choice stays",
         kTerms,
         3,
         {"Rimessa x"},
         "Rimessa diretta 30 gg.",
         {"Ri.Ba. 30 gg. f.m.", "Rimessa diretta 30 gg."}},
        {"a blank with nothing looked for", kCompanies, 1, {" "}, "Azienda di prova", {}},
        {"a blank after a pause",
         kCompanies,
         0,
         {"Azienda d", " "},
         "Azienda di prova",
         {"Azienda di prova"}},
        {"blanks first are no part of the text",
         kTerms,
         2,
         {"  R"},
         "Ri.Ba. 30 gg. f.m.",
         {"Ri.Ba. 30 gg. f.m."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Items would otherwise pile up, since Fill appends. The records are emptied before the
        // typing so that each case sees its own signals alone.
        list.clear();
        activated.clear();
        textActivated.clear();
        Fill(c.items, c.start);
        TypeBursts(c.bursts);
        EXPECT_EQ(list.currentText(), c.chosen);
        EXPECT_EQ(activated, c.activated);
        EXPECT_EQ(textActivated, c.activated);
        // A plain QComboBox opens its list on a space, so a blank handled as usual would show
        // here.
        EXPECT_FALSE(list.view()->isVisible());
    }
}

TEST_F(DropDownListTest, AKeyWithAnotherClocksTimeStartsTheTextAgain) {
    Fill(kCompanies, -1);
    at = TypeTimed(&list, "Azienda", at, 10);
    // Time 0 lies before the keys already typed. Were the text carried on, "Azienda d" would
    // choose the second item; started again, "d" begins no item and the choice stays.
    PressTimed(&list, Qt::Key_Space, " ", 0);  // a key the program made, without a time
    PressTimed(&list, Qt::Key_D, "d", 10);
    EXPECT_EQ(list.currentText(), "Azienda AAAAAAAAA");
}

TEST_F(DropDownListTest, TheListOpensOnAltDownAndF4Only) {
    Fill(kCompanies, 0);
    list.show();
    const struct Case {
        const char* what;
        QStringList before;  // typed first, at typing speed
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        bool opens;
    } cases[] = {
        {"Alt+Down", {}, Qt::Key_Down, Qt::AltModifier, "", true},
        {"F4", {}, Qt::Key_F4, Qt::NoModifier, "", true},
        {"a blank", {}, Qt::Key_Space, Qt::NoModifier, " ", false},
        {"a blank while looking", {"Azienda"}, Qt::Key_Space, Qt::NoModifier, " ", false},
        {"Ctrl+Space", {}, Qt::Key_Space, Qt::ControlModifier, " ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty list of bursts leaves the clock as it is. After "Azienda" the blank comes 1
        // later, well within the interval, and so belongs to the text.
        TypeBursts(c.before);
        PressTimed(&list, c.key, QString::fromLatin1(c.text), at + 1, c.modifiers);
        EXPECT_EQ(list.view()->isVisible(), c.opens);
        // Closes what the case may have opened, so that the next one starts from a closed list;
        // the choice must not have moved.
        list.hidePopup();
        EXPECT_EQ(list.currentText(), "Azienda AAAAAAAAA");
    }
}

TEST_F(DropDownListTest, TypingInTheOpenListMovesTheHighlightAndEnterChoosesIt) {
    Fill(kTerms, 0);
    list.show();
    list.showPopup();
    ASSERT_TRUE(list.view()->isVisible());
    // The keys go to the popup's view, not to the list itself, and move only the view's current
    // index.
    TypeTimed(list.view(), "Rimessa diretta a", at, interval / 4);
    EXPECT_EQ(list.view()->currentIndex().data().toString(), "Rimessa diretta a vista");
    EXPECT_TRUE(list.view()->isVisible()) << "a blank does not close or pick";
    EXPECT_EQ(list.currentText(), "Bonifico bancario 30 gg.") << "only highlighted so far";

    // Qt sends a ShortcutOverride ahead of the key press itself; here it alone is sent, and it is
    // enough to choose the highlighted item.
    QKeyEvent enter(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(list.view(), &enter);
    EXPECT_FALSE(list.view()->isVisible());
    EXPECT_EQ(list.currentText(), "Rimessa diretta a vista");
    // One entry only: the items highlighted on the way were not reported as choices.
    EXPECT_EQ(activated, QStringList{"Rimessa diretta a vista"});
}

TEST_F(DropDownListTest, AnEditableListKeepsItsLineBlanksIncluded) {
    // The line edit exists only once the list is editable, so this comes before any use of
    // lineEdit().
    list.setEditable(true);
    list.setInsertPolicy(QComboBox::NoInsert);
    Fill(kTerms, -1);
    list.show();
    TypeTimed(&list, "Rimessa diretta a", at, interval / 4);
    // Only the beginning is compared, because the completer of an editable combo box may add the
    // rest of a matching item after the typed text.
    EXPECT_TRUE(list.lineEdit()->text().startsWith("Rimessa diretta a"));
    EXPECT_FALSE(list.view()->isVisible());
}

}  // namespace
