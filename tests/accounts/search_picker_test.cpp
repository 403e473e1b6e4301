// The search pickers and the F5 protocol of the lookup fields.
#include "accounts/windows/search_picker_window.h"

#include <QLineEdit>
#include <QListWidget>

#include "accounts/windows/lookup_field.h"
#include "accounts_fixture.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/whole_archives.h"
#include "isam/isam.h"

namespace {

class PickerTest : public AccountsTest {
protected:
    // Shows the picker listing from `key`; `act` acts on it while it is shown.
    QStringList Show(accounts::PickerKind kind, const QString& key,
                     const std::function<void(accounts::SearchPicker&)>& act = {}) {
        // The handler runs inside ShowPicker, so `items` and `chosen` are both filled when Show
        // returns. It refers to locals of this call, so a later dialog needs a handler of its own,
        // which the next Show installs.
        QStringList items;
        messages->otherDialogs = [&](QDialog& dialog) {
            auto& picker = dynamic_cast<accounts::SearchPicker&>(dialog);
            // The rows are copied before `act` runs, since `act` may close the picker.
            for (int i = 0; i < picker.List1->count(); ++i) items << picker.List1->item(i)->text();
            if (act) act(picker);
        };
        chosen = accounts::ShowPicker(kind, key);
        return items;
    }
    // What the last picker shown answered.
    QString chosen;

    // `count` entries "<prefix> 001"... of one type, in one batch.
    void AddMany(const QString& prefix, const QString& type, int count, int firstId) {
        // Ids are padded to five digits and names to three, so alphabetical order is also numeric
        // order: "Cliente 099" comes before "Cliente 100". Customers go under master 00001,
        // suppliers under 00002 and other types under 00051.
        isam::Batch batch(core::store::Handle(core::store::Archive::Chart));
        for (int i = 0; i < count; ++i)
            AddEntry(QStringLiteral("%1").arg(firstId + i, 5, 10, QLatin1Char('0')),
                     QStringLiteral("%1 %2").arg(prefix).arg(i + 1, 3, 10, QLatin1Char('0')), type,
                     type == "c" ? "00001" : type == "f" ? "00002" : "00051", "c");
        ASSERT_EQ(batch.Commit(), 0);
    }
};

// The list starts at the first description equal to or after the key, ignoring case, and then
// keeps the entries of the picker's kind. So ricerca3 started at "Banca Rossi", a customer, still
// reaches the supplier "Bianchi Srl", while ricerca2 started at "Bianchi" finds no customer left.
TEST_F(PickerTest, ListsFromTheTypedTextOnTheEntriesOfItsKind) {
    AddEntry("00051", "Affitti", "m", "00051", "c");
    AddEntry("00052", "Banca Verdi", "cc", "00051", "c");
    // Added after "Banca Verdi" though it sorts before it, so a list in id order would fail.
    AddEntry("00053", "Banca Rossi", "c", "00001");
    AddEntry("00054", "Bianchi Srl", "f", "00002");
    AddEntry("00055", "Carta", "cc", "00051", "c");
    struct Case {
        accounts::PickerKind kind;
        const char* key;
        QStringList items;
    } cases[] = {
        {accounts::PickerKind::ricerca1,
         "",
         {"Affitti", "Banca Rossi", "Banca Verdi", "Bianchi Srl", "Carta"}},
        {accounts::PickerKind::ricerca1, "Banca Verdi", {"Banca Verdi", "Bianchi Srl", "Carta"}},
        {accounts::PickerKind::ricerca1,
         "ban",
         {"Banca Rossi", "Banca Verdi", "Bianchi Srl", "Carta"}},
        {accounts::PickerKind::ricerca2, "Banca Rossi", {"Banca Rossi"}},
        {accounts::PickerKind::ricerca3, "Banca Rossi", {"Bianchi Srl"}},
        {accounts::PickerKind::ricerca5, "", {"Banca Verdi", "Carta"}},
        {accounts::PickerKind::ricerca9, "", {"Affitti", "Banca Verdi", "Carta"}},
        {accounts::PickerKind::ricerca2, "Bianchi", {}},
        {accounts::PickerKind::ricerca1, "Zeta", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(accounts::PickerName(c.kind).toStdString() + " " + c.key);
        EXPECT_EQ(Show(c.kind, QString::fromUtf8(c.key)), c.items);
        EXPECT_EQ(chosen, "") << "closed without a choice";
    }
}

TEST_F(PickerTest, CountsHundredItemsOrHundredAndOneReads) {
    AddMany("Cliente", "c", 250, 100);
    // With 250 customers to choose from, this picker stops at 100 items listed.
    EXPECT_EQ(Show(accounts::PickerKind::ricerca2, "").size(), 100);
    EXPECT_EQ(Show(accounts::PickerKind::ricerca2, "Cliente 200").size(), 51 + 0)
        << "200 found, then 51 after";
    // This picker counts reads instead: with an empty key no entry is found first, and the 101
    // reads give 101 items.
    EXPECT_EQ(Show(accounts::PickerKind::ricerca1, "").size(), 101);

    AddMany("Conto", "cc", 100, 400);
    // From "Cliente 211" on: 39 more customers, then the accounts; of the 101 reads only
    // the accounts are masters or accounts.
    const QStringList all = Show(accounts::PickerKind::ricerca1, "Cliente 211");
    ASSERT_EQ(all.size(), 102);  // the entry found, then 101 reads
    // The customer found first is not of this kind. Of the 101 reads that follow, 39 are customers
    // 212 to 250, which leaves 62 accounts.
    EXPECT_EQ(Show(accounts::PickerKind::ricerca9, "Cliente 211").size(), 101 - 39);
}

TEST_F(PickerTest, EnterDoubleClickAndEscape) {
    // An ampersand, single or doubled, must come back exactly as stored and not be taken for an
    // access key mark.
    AddEntry("00051", "Rossi & Figli", "c", "00001");
    AddEntry("00052", "Verdi && Co", "c", "00001");
    Show(accounts::PickerKind::ricerca2, "",
         [](accounts::SearchPicker& picker) { Press(picker.List1, Qt::Key_Return); });
    EXPECT_EQ(chosen, "Rossi & Figli");
    Show(accounts::PickerKind::ricerca2, "", [](accounts::SearchPicker& picker) {
        picker.List1->setCurrentRow(1);
        // Emits the list's signal directly, in place of a mouse double click.
        emit picker.List1->itemDoubleClicked(picker.List1->item(1));
    });
    EXPECT_EQ(chosen, "Verdi && Co");
    Show(accounts::PickerKind::ricerca2, "",
         [](accounts::SearchPicker& picker) { Press(picker.List1, Qt::Key_Escape); });
    EXPECT_EQ(chosen, "");
    // No supplier was added, so the list is empty and Enter has no row to choose.
    Show(accounts::PickerKind::ricerca3, "",
         [](accounts::SearchPicker& picker) { Press(picker.List1, Qt::Key_Return); });
    EXPECT_EQ(chosen, "") << "Enter on an empty list";
}

TEST_F(PickerTest, AssetPickerCreatesTheAssetArchiveWhenMissing) {
    // Showing the picker is enough to create the archive; the new archive has nothing to list.
    EXPECT_EQ(Show(accounts::PickerKind::ricercab, ""), QStringList());
    EXPECT_TRUE(core::store::ExistsByName(core::CompanyArchiveName(QStringLiteral("ba"))));
}

TEST_F(PickerTest, F5WritesTheChoiceBackAndRunsTheWindowStep) {
    AddEntry("00051", "Rossi Mario", "c", "00001");
    QLineEdit field;
    int afterPick = 0;
    // The field takes its picker kind from a function and runs `afterPick` when the picker has
    // closed.
    accounts::InstallLookupField(&field, {.picker = [] { return accounts::PickerKind::ricerca2; },
                                          .afterPick = [&] { ++afterPick; }});
    QString listedFrom;
    messages->otherDialogs = [&listedFrom](QDialog& dialog) {
        auto& picker = dynamic_cast<accounts::SearchPicker&>(dialog);
        // Records the key the picker was opened with, to prove that the typed text was passed on.
        listedFrom = picker.key();
        Press(picker.List1, Qt::Key_Return);
    };
    field.setText("ros");
    Press(&field, Qt::Key_F5, {}, Qt::ShiftModifier);
    EXPECT_EQ(listedFrom, "ros");
    EXPECT_EQ(field.text(), "Rossi Mario");
    EXPECT_EQ(afterPick, 1);

    messages->otherDialogs = [](QDialog& dialog) {
        Press(dynamic_cast<accounts::SearchPicker&>(dialog).List1, Qt::Key_Escape);
    };
    Press(&field, Qt::Key_F5);
    // Escape does not bring back the earlier "Rossi Mario": the empty answer is written to the
    // field, and the window's step runs all the same.
    EXPECT_EQ(field.text(), "") << "after Esc the field stays empty";
    EXPECT_EQ(afterPick, 2);
}

}  // namespace
