// The communication window and its manual entry windows: opening, the declarant page's
// rules, the row buttons, the entry panels and windows, and the whole road from loading to
// the telematic file through the working lists.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "comm_fixture.h"
#include "communication_samples.h"
#include "core/dates.h"
#include "core/session.h"
#include "core/windows/message_window.h"
#include "core/windows/window_look.h"
#include "main_window/command_dispatch.h"
#include "main_window/main_window.h"
#include "main_window/window_registry.h"
#include "platform/masked_edit.h"
#include "platform/number_edit.h"
#include "planted_files.h"
#include "platform/control_characters.h"
#include "record_checker.h"
#include "support/fixtures/edge_typing.h"
#include "vat_communication/communication_lists.h"
#include "vat_communication/telematic_file.h"
#include "vat_communication/windows/communication_window.h"
#include "vat_communication/windows/entry_panel.h"
#include "vat_communication/windows/transaction_list_view.h"
#include "vat_communication/windows/manual_entry_window.h"
#include "vat_communication/windows/registered_windows.h"
#include "vat_communication/windows/transaction_list_view.h"
#include "vat_communication/working_lists.h"

namespace {

using namespace vat_communication;

// Drives the communication window and its entry windows as a user would, with key and focus events
// and button clicks, then checks the transaction lists, the messages and the files on disk. The
// fixture builds a fresh ELENCO for a test, and its lists are what buttons, views, panels and
// entry windows all work on. Message boxes go to a recorder that keeps their texts and gives
// prepared answers, so a click returns without a user. An entry window is modal, so its test code
// must be handed over before the click that opens it.
void Leave(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

// The focus event is sent straight to the field because setFocus gives none to a widget whose
// window is not shown, as in most of these tests. sendEvent runs the handlers before it returns,
// so the event can live on the stack and the effect can be checked on the next line.
void Enter(QWidget* field) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(field, &in);
}

void Key(QWidget* widget, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

// Digits get their own key code and other characters share Key_A; the character itself travels as
// the event's text, which is what a line edit inserts. "12a4" is sent as Key_1, Key_2, Key_A and
// Key_4.
void Type(QLineEdit* field, const QString& text) {
    for (QChar c : text)
        Key(field, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, QString(c));
}

// Looks a child up by object name and type, so a widget of another type under the right name also
// gives null. The expectation is not fatal; it reports the name that was not found.
template <class T = QWidget>
T* Find(QWidget* window, const char* name) {
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

class CommunicationWindow : public CommunicationTest {
protected:
    // The base is set up first, so that the window is built with the test's data folder, session
    // and message recorder in place.
    void SetUp() override {
        CommunicationTest::SetUp();
        window = std::make_unique<ELENCO>();
    }
    // The reverse order of SetUp: the window goes while what the base prepared still exists.
    void TearDown() override {
        window.reset();
        CommunicationTest::TearDown();
    }
    // Marks rows in the list itself, counted from 1, without going through the view. Marks already
    // there stay.
    void Select(ListId id, std::initializer_list<int> rows) {
        for (int r : rows) window->lists()[id].SetSelected(r, true);
    }
    // The window as its menu key opens it in `main`, a main window of 1280 by 1024 pixels,
    // in place of the fixture's own.
    ELENCO* OpenOnA1280PixelScreen(main_window::MDIForm1& main) {
        // The fixture's window is dropped and the registry emptied before the menu key is run, so
        // the window that opens is a new one, fitted to the 1280 pixels of `main`. Events are
        // processed after showing and after opening, because the measurements that follow need a
        // finished layout. The result is null when no ELENCO is open, so callers assert it.
        window.reset();
        main_window::ClearWindowRegistry();
        RegisterWindows();
        main.resize(1280, 1024);
        main.show();
        QApplication::processEvents();
        main_window::RunMenuKey(QStringLiteral("e12"));
        QApplication::processEvents();
        return qobject_cast<ELENCO*>(main_window::OpenWindow(QStringLiteral("ELENCO")));
    }
    std::unique_ptr<ELENCO> window;
};

TEST_F(CommunicationWindow, OpensOnTheHelpWithTheLegalPersonAndTheVatCodes) {
    EXPECT_EQ(window->TabPro1->count(), 10);
    EXPECT_EQ(window->TabPro1->currentIndex(), 9);
    // The captions are broken over two lines; the break is turned into a blank for the comparison.
    EXPECT_EQ(window->TabPro1->tabText(4).replace('\n', ' '), "Residenti senza P.IVA  (vendite)");
    EXPECT_TRUE(window->Option1->isChecked());
    EXPECT_FALSE(window->text500->isEnabled());
    EXPECT_FALSE(window->Combo500->isEnabled());
    EXPECT_TRUE(window->text3->isEnabled());
    EXPECT_EQ(window->Combo500->currentText(), "M");
    // No commitment is chosen at the start. The index -1 is also the value the file generator
    // refuses when there is an intermediary.
    EXPECT_EQ(window->combo2->currentIndex(), -1);
    EXPECT_EQ(window->combo2->count(), 2);
    EXPECT_EQ(window->text10->text(), core::gYear);
    // isVisibleTo asks whether the field would show if the window were shown. The window is hidden
    // here, so isVisible would be false for the other fields too and prove nothing.
    EXPECT_FALSE(window->text10->isVisibleTo(window.get()));
    EXPECT_FALSE(window->Label5->isVisibleTo(window.get()));
    EXPECT_GT(window->Combo1A[1]->count(), 0);
    // The exclusion boxes are indexed from 1, and comparing each with the first shows that they
    // offer the same number of codes.
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(window->Combo1A[i]->count(), window->Combo1A[1]->count());
        EXPECT_EQ(window->Combo1A[i]->currentIndex(), -1);
    }
    EXPECT_EQ(window->lists()[kResidentSales].ColumnCount(), 9);
    EXPECT_EQ(window->lists()[kNonResidentNotes].ColumnCount(), 18);
    EXPECT_TRUE(window->XPLV1->isColumnHidden(7));
    // Several rows can be selected here because the payment mode buttons act on the whole
    // selection, while the non-residents' list has no such need and takes one row at a time.
    EXPECT_EQ(window->XPLV1->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(window->XPLV6->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(messages->shown.empty());

    // Delete in an exclusion box takes its choice back.
    window->Combo1A[3]->setCurrentIndex(2);
    Key(window->Combo1A[3], Qt::Key_Delete);
    EXPECT_EQ(window->Combo1A[3]->currentIndex(), -1);
}

TEST_F(CommunicationWindow, TheTenTabsShowSideBySideOnA1280PixelScreen) {
    main_window::MDIForm1 main;
    ELENCO* shown = OpenOnA1280PixelScreen(main);
    ASSERT_NE(shown, nullptr);
    const QTabBar* tabs = shown->TabPro1->tabBar();
    ASSERT_EQ(tabs->count(), 10);
    // Every caption whole, on two lines.
    EXPECT_EQ(tabs->elideMode(), Qt::ElideNone);
    // The style's own padding is added to the text's width, because a tab as wide as its bare text
    // would still be cut. The size of a text with a line break is the width of its longer line.
    const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
    for (int i = 0; i < tabs->count(); ++i) {
        // A tab outside the bar's rectangle would have to be scrolled to, even though its own
        // width is right.
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << tabs->tabText(i).toStdString();
        EXPECT_LE(tabs->fontMetrics().size(Qt::TextShowMnemonic, tabs->tabText(i)).width() + space,
                  tabs->tabRect(i).width())
            << tabs->tabText(i).toStdString();
    }
    EXPECT_EQ(tabs->tabText(2), "Residenti con\nP.IVA (vendite)");
    EXPECT_EQ(tabs->tabText(3), "Residenti con\nP.IVA (acquisti)");
    // QTabBar keeps its scroll arrows as child tool buttons and hides them while the tabs fit, so
    // the check is on their visibility and not on their presence.
    for (const QToolButton* arrow : tabs->findChildren<QToolButton*>())
        EXPECT_FALSE(arrow->isVisible()) << "no scroll arrows";
    EXPECT_LE(shown->width(), 1280);
    // The registry outlives the test, so the window is closed and forgotten before the local
    // `main` is destroyed.
    shown->close();
    main_window::ClearWindowRegistry();
}

// The payment modes read whole in every list that shows them, the longest one too.
TEST_F(CommunicationWindow, EveryPaymentModeReadsWholeInItsColumn) {
    for (ListId id : {kResidentSales, kResidentPurchases, kConsumerSales, kNonResidents}) {
        const TransactionListView* view = window->view(id);
        ASSERT_NE(view, nullptr);
        // The column is searched by its heading because its place differs: 6 in the resident
        // sales, 5 in the purchases, 4 in the consumer sales and 15 in the non-residents' list.
        // The index in columns() is also the view's column number.
        int column = -1;
        const std::vector<ListColumn>& columns = window->lists()[id].columns();
        for (int c = 0; c < int(columns.size()); ++c)
            if (columns[c].heading == QStringLiteral("Modalità di pagamento")) column = c;
        ASSERT_GE(column, 0) << id;
        // The 12 pixels are room beside the text, since a column exactly as wide as the words
        // would not show them whole.
        for (const QString& mode : kPaymentModes)
            EXPECT_LE(view->fontMetrics().horizontalAdvance(mode) + 12, view->columnWidth(column))
                << id << " " << mode.toStdString();
    }
}

// On a 1280 pixel screen each list shows every column whole beside its vertical scroll bar,
// its last one too, where the screen lets the window grow that far (the sales lists); a list
// wider than that takes the room the window has at its widest and scrolls.
TEST_F(CommunicationWindow, EachListShowsItsColumnsWholeAsFarAsTheScreenAllows) {
    main_window::MDIForm1 main;
    ELENCO* shown = OpenOnA1280PixelScreen(main);
    ASSERT_NE(shown, nullptr);
    const ListId lists[] = {kResidentSales, kResidentPurchases, kConsumerSales,
                            kNonResidents,  kResidentNotes,     kNonResidentNotes};
    int widest = 0;
    // The widest view is measured before rows are added and serves as the bound for the lists that
    // have to scroll.
    for (ListId id : lists) widest = std::max(widest, shown->view(id)->width());
    for (ListId id : lists) {
        SCOPED_TRACE(Facts(id).control);
        TransactionListView* view = shown->view(id);
        // Sixty rows are more than the view can show, which brings up the vertical scroll bar; the
        // columns must fit in the width that remains beside it.
        for (int row = 0; row < 60; ++row) shown->lists()[id].AddRow(QStringLiteral("Riga"));
        // A page behind another tab is not visible and its scroll bars are not settled, so each
        // list is brought to the front before it is measured.
        shown->TabPro1->setCurrentWidget(view->parentWidget());
        QApplication::processEvents();
        ASSERT_TRUE(view->verticalScrollBar()->isVisible());
        // A horizontal bar whose maximum is 0 has nowhere to scroll, which means that the columns
        // fit.
        const bool whole = view->horizontalScrollBar()->maximum() == 0;
        if (id == kResidentSales || id == kConsumerSales) {
            EXPECT_TRUE(whole);
        }
        // Scrolling is accepted only when the view already has the greatest width of the six, so a
        // list cannot scroll while there is room it did not take.
        if (!whole) {
            EXPECT_EQ(view->width(), widest) << "the room of the widest window";
        }
    }
    // One more pixel is asked for and none is given.
    EXPECT_EQ(core::WidenOnScreen(*shown, 1), 0) << "the window at its widest";
    shown->close();
    main_window::ClearWindowRegistry();
}

TEST_F(CommunicationWindow, TheMenuKeyOpensTheWindow) {
    window.reset();
    main_window::ClearWindowRegistry();
    RegisterWindows();
    main_window::RunMenuKey(QStringLiteral("e12"));
    QWidget* shown = main_window::OpenWindow(QStringLiteral("ELENCO"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), "Comunicazione Operazioni IVA Spesometro");
    shown->close();
    main_window::ClearWindowRegistry();
}

TEST_F(CommunicationWindow, TheOptionsSwitchTheDeclarantFieldsAlsoWhenSetByTheProgram) {
    window->text3->setText("Ditta");
    // setChecked stands for a change made by the program, such as showing a saved page. It sends
    // no clicked signal, so the fields have to follow the button's state.
    window->Option2->setChecked(true);
    EXPECT_TRUE(window->text500->isEnabled());
    EXPECT_TRUE(window->Combo500->isEnabled());
    EXPECT_FALSE(window->text3->isEnabled());
    // Disabling the field keeps its text, so switching back and forth loses nothing the user
    // typed.
    EXPECT_EQ(window->text3->text(), "Ditta");
    window->Option1->setChecked(true);
    EXPECT_TRUE(window->text3->isEnabled());
    EXPECT_FALSE(window->text504->isEnabled());
}

TEST_F(CommunicationWindow, DigitFieldsTakeOnlyDigitsTypedOrPasted) {
    for (QLineEdit* field : {window->Text2, window->Text8}) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->clear();
        // The counter is reset after clear() so that it holds just the refusals of the typing: in
        // "12a4" the letter gives the one beep and the 4 after it still goes in.
        beeps = 0;
        Type(field, "12a4");
        EXPECT_EQ(field->text(), "124");
        EXPECT_EQ(beeps, 1);
        // A paste is taken or refused as a whole: the 5 of "5x" does not get in either.
        QApplication::clipboard()->setText("5x");
        field->paste();
        EXPECT_EQ(field->text(), "124");
    }
}

TEST_F(CommunicationWindow, LeavingTheTaxCodeShowsWhereTheFileGoes) {
    // The blanks around the code are left out of the path shown, and the code is not judged here:
    // 14 characters are enough for the label to appear.
    window->text1->setText(" ABCDEF12G34H56 ");
    Leave(window->text1);
    EXPECT_EQ(window->Label5->text().toStdString(),
              ("Il file sarà salvato nella cartella: " + data->path() + "Spesometro/ABCDEF12G34H56-" +
               core::gYear + ".spe").toStdString());
    // isHidden reads the label's own flag, which is meaningful even though the window was not
    // shown.
    EXPECT_FALSE(window->Label5->isHidden());
    window->text1->clear();
    Leave(window->text1);
    EXPECT_TRUE(window->Label5->isHidden());
}

// Covers the edges of the date check: an untouched mask counts as no date and passes, a mask
// filled in part is refused, 31/02 and month 13 do not exist, 1899 is too early, and 29/02/2000 is
// a real leap day. A refusal gives one message and leaves the text as typed, so the user can
// correct it.
TEST_F(CommunicationWindow, DeclarantDatesAreCheckedOnLeaving) {
    const struct {
        QString date;
        bool refused;
    } cases[] = {{"__/__/____", false}, {"31/02/1970", true}, {"01/13/1970", true},
                 {"01/01/190_", true},  {"01/01/1899", true}, {"29/02/2000", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toStdString());
        messages->shown.clear();
        window->text502->setText(c.date);
        Leave(window->text502);
        EXPECT_EQ(messages->shown.size(), c.refused ? 1u : 0u);
        EXPECT_EQ(window->text502->text(), c.date);
    }
}

TEST_F(CommunicationWindow, RowButtonsDeleteTheFirstSelectedRowAndSetModes) {
    CommunicationLists& lists = window->lists();
    for (int r = 1; r <= 5; ++r)
        samples::AddRow(lists, kResidentSales, QString::number(r), {"", "", "", "1", "1", kPaymentModes[0]});
    Select(kResidentSales, {2, 3, 5});
    // One prepared answer covers the first click, which must keep the five rows. The second click
    // finds none left, and the recorder's own answer lets the deletion go ahead.
    messages->answers = {core::kAnswerNo};
    Find<QPushButton>(window.get(), "command4")->click();
    EXPECT_EQ(lists[kResidentSales].RowCount(), 5);
    Find<QPushButton>(window.get(), "command4")->click();
    ASSERT_EQ(messages->shown.size(), 2u);
    EXPECT_EQ(messages->shown[1].text, "Eliminare dall'elenco la riga selezionata? ");
    EXPECT_EQ(messages->shown[1].style, 292);
    EXPECT_EQ(messages->shown[1].title, "Attenzione");
    QStringList texts;
    for (const TransactionRow& row : lists[kResidentSales].rows()) texts << row.text;
    // Rows 2, 3 and 5 were selected but one question removes one row, the first of them.
    EXPECT_EQ(texts, (QStringList{"1", "3", "4", "5"}));

    // After the deletion the two rows still selected have moved up, from 3 and 5 to 2 and 4. The
    // first button must not drop their marks, or the second would find nothing to change; row 1
    // was not selected and keeps its mode.
    Find<QPushButton>(window.get(), "Command111")->click();
    Find<QPushButton>(window.get(), "Command110")->click();  // the same rows: the last click holds
    EXPECT_EQ(lists[kResidentSales].Cell(1, 6), kPaymentModes[0]);
    EXPECT_EQ(lists[kResidentSales].Cell(2, 6), kPaymentModes[1]);
    EXPECT_EQ(lists[kResidentSales].Cell(4, 6), kPaymentModes[1]);

    // The mode's cell depends on the list: purchases have no document number, which puts it at 5,
    // and consumer sales have a single amount, which puts it at 4.
    const struct {
        ListId list;
        const char* button;
        int cell;
        int mode;
    } modes[] = {{kResidentPurchases, "XPButton203", 5, 2}, {kResidentPurchases, "XPButton202", 5, 1},
                 {kConsumerSales, "XPButton2010", 4, 2},    {kConsumerSales, "XPButton209", 4, 1}};
    for (const auto& m : modes) {
        lists[m.list].Clear();
        for (int r = 1; r <= 3; ++r) samples::AddRow(lists, m.list, QString::number(r), {});
        Select(m.list, {1, 3});
        Find<QPushButton>(window.get(), m.button)->click();
        EXPECT_EQ(lists[m.list].Cell(1, m.cell), kPaymentModes[m.mode]) << m.button;
        // The row between the two selected ones stays empty, so the button follows the marks and
        // does not fill the range from first to last.
        EXPECT_EQ(lists[m.list].Cell(2, m.cell), "") << m.button;
        EXPECT_EQ(lists[m.list].Cell(3, m.cell), kPaymentModes[m.mode]) << m.button;
    }

    // No row selected: the question still comes; nothing goes.
    for (const char* button : {"XPButton205", "XPButton2011", "XPButton2014", "XPButton2017"}) {
        messages->shown.clear();
        // The name is compared as a std::string because comparing two char pointers would compare
        // addresses, not letters.
        const ListId id = button == std::string("XPButton205") ? kConsumerSales
                          : button == std::string("XPButton2011") ? kNonResidents
                          : button == std::string("XPButton2014") ? kResidentNotes : kNonResidentNotes;
        lists[id].Clear();
        samples::AddRow(lists, id, "solo", {});
        Find<QPushButton>(window.get(), button)->click();
        EXPECT_EQ(messages->shown.size(), 1u) << button;
        EXPECT_EQ(lists[id].RowCount(), 1) << button;
        Select(id, {1});
        Find<QPushButton>(window.get(), button)->click();
        EXPECT_EQ(lists[id].RowCount(), 0) << button;
    }
}

TEST_F(CommunicationWindow, TheViewShowsOneAmpersandAndHandsBackTheSelection) {
    samples::AddRow(window->lists(), kResidentSales, "Rossi && Figli", {"", "", "", "10", "2"});
    window->lists()[kResidentSales].SetCell(1, 4, "10", Alignment::Right);
    const QAbstractItemModel* model = window->XPLV1->model();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 0).data().toString(), "Rossi & Figli");
    // The role's value may carry a vertical flag as well, so it is masked before the comparison.
    EXPECT_EQ(model->index(0, 4).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
              Qt::AlignRight);
    // The selection is made through the view's model, the way a click does it, and has to arrive
    // in the list. The view's row 0 is the list's row 1.
    window->XPLV1->selectionModel()->select(model->index(0, 0), QItemSelectionModel::Select |
                                                                    QItemSelectionModel::Rows);
    EXPECT_TRUE(window->lists()[kResidentSales].Row(1).selected);
    window->XPLV1->selectionModel()->clearSelection();
    EXPECT_FALSE(window->lists()[kResidentSales].Row(1).selected);
}

// Each cell under its column as the view's model hands it to be drawn: "&&" shown as "&", an
// empty cell without a text, the hidden column's cell kept, the cell past the last column
// nowhere, and only the cells not aligned left with an alignment.
TEST_F(CommunicationWindow, TheViewShowsEachCellUnderItsColumn) {
    // The list has nine columns, the row's text and eight cells, and this row has nine cells, so
    // the last one, "oltre", belongs to no column.
    TransactionRow row;
    row.text = QStringLiteral("Alfa && Beta");
    row.cells =
        QStringList{"0123&&", "05/03/2011", "", "3000", "-15", kPaymentModes[0], "1", "", "oltre"};
    row.alignments = QList<Alignment>(9, Alignment::Left);
    // Alignments are indexed by cell from 0 and cells start in column 1, so index 2 is column 3.
    // That cell is empty, which shows that an alignment is handed out even where there is no text.
    row.alignments[2] = Alignment::Centre;
    row.alignments[3] = row.alignments[4] = Alignment::Right;
    TransactionList& list = window->lists()[kResidentSales];
    list.AddRow(row);
    // An invalid QVariant, which differs from one holding an empty text: an empty cell must give
    // no value at all.
    const QVariant none;
    const QVariant right = QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    const QVariant centre = QVariant::fromValue(Qt::Alignment(Qt::AlignHCenter | Qt::AlignVCenter));
    const struct {
        int column;
        QVariant text, alignment;
    } cases[] = {
        {0, QStringLiteral("Alfa & Beta"), none},
        {1, QStringLiteral("0123&"), none},
        {2, QStringLiteral("05/03/2011"), none},
        {3, none, centre},
        {4, QStringLiteral("3000"), right},
        {5, QStringLiteral("-15"), right},
        {6, kPaymentModes[0], none},
        {7, QStringLiteral("1"), none},
        {8, none, none},
    };
    const QAbstractItemModel* model = window->XPLV1->model();
    ASSERT_EQ(model->columnCount(), 9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const QModelIndex index = model->index(0, c.column);
        EXPECT_EQ(index.data(Qt::DisplayRole), c.text);
        EXPECT_EQ(index.data(Qt::EditRole), c.text);
        EXPECT_EQ(index.data(Qt::TextAlignmentRole), c.alignment);
    }
    // Column 9 is past the end, so the index is invalid and its data is no value.
    EXPECT_EQ(model->index(0, 9).data(Qt::DisplayRole), none);
    // A cell changed in the list shows at once.
    list.SetCell(1, 3, QStringLiteral("7"), Alignment::Right);
    // No events are processed between the change and this line, so the model has to answer from
    // the list's present contents.
    EXPECT_EQ(model->index(0, 3).data(Qt::DisplayRole), QVariant(QStringLiteral("7")));
    EXPECT_EQ(model->index(0, 3).data(Qt::TextAlignmentRole), right);
}

TEST_F(CommunicationWindow, TheViewShowsTheListsMarksAndTheUsersClickReplacesThem) {
    // Rows that come in marked (a working file opened) show selected, in runs and alone.
    std::vector<TransactionRow> rows(7);
    // A run of two marked rows, one marked row between unmarked ones and one at the end, so both
    // ways of restoring the selection, by run and singly, are met.
    const bool marks[] = {true, true, false, true, false, false, true};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        rows[r].text = QStringLiteral("Riga %1").arg(r + 1);
        rows[r].selected = marks[r];
    }
    TransactionList& list = window->lists()[kResidentSales];
    list.ReplaceRows(rows);
    const QItemSelectionModel* selection = window->XPLV1->selectionModel();
    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(selection->isRowSelected(r), marks[r]) << r;
        // The list is checked as well as the view, since a selection change in the view is written
        // back to the list and restoring the marks could otherwise alter them.
        EXPECT_EQ(list.Row(r + 1).selected, marks[r]) << r;
    }
    // A click on a row selects it alone, in the view and in the list.
    window->show();
    // The list's page must be in front and the window shown, or the row has no place on screen to
    // click.
    window->TabPro1->setCurrentWidget(window->XPLV1->parentWidget());
    const QRect place = window->XPLV1->visualRect(window->XPLV1->model()->index(4, 0));
    // Item views take mouse events at their viewport, and visualRect gives coordinates in it; row
    // 4 of the model is row 5 of the list.
    QTest::mouseClick(window->XPLV1->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(selection->isRowSelected(r), r == 4) << r;
        EXPECT_EQ(list.Row(r + 1).selected, r == 4) << r;
    }
    // Shift+Down adds the next row, in the view and in the list.
    QTest::keyClick(window->XPLV1, Qt::Key_Down, Qt::ShiftModifier);
    for (int r = 0; r < 7; ++r) EXPECT_EQ(list.Row(r + 1).selected, r == 4 || r == 5) << r;
}

// The manual entry windows, driven through the modal seam.
class ManualEntry : public CommunicationWindow {
protected:
    // Three parties that the checks tell apart: a customer with a VAT number, a customer with a
    // tax code alone, and a supplier.
    void SetUp() override {
        CommunicationWindow::SetUp();
        AddParty("00101", "Rossi & Figli", "c", "01234567890", "01234567890");
        AddParty("00102", "Mario Privato", "c", "", "RSSMRA70A01H501U");
        AddParty("00201", "Fornitore uno", "f", "22222222222");
    }
    // Opens the window of `button` and runs `act` on it.
    void Run(const char* button, const std::function<void(ManualEntryWindow&)>& act) {
        // The handler is set before the click because the entry window is modal: click() does not
        // come back until the window is done, and `act` has to run in the meantime. An ASSERT that
        // fails in it ends the handler, not the test.
        messages->otherDialogs = [&](QDialog& dialog) {
            auto* entry = qobject_cast<ManualEntryWindow*>(&dialog);
            ASSERT_NE(entry, nullptr);
            act(*entry);
        };
        Find<QPushButton>(window.get(), button)->click();
    }
    // Fills the fields common to the three windows. Leaving the name field is called by hand,
    // since that is when the party is looked up and its code and tax code appear. Text5, the tax,
    // is null in the consumer window, which has one amount.
    static void Fill(ManualEntryWindow& w, const QString& name, const QString& date, double taxable,
                     double tax = 0) {
        w.text1->setText(name);
        w.text1LostFocus();
        w.text3->setText(date);
        w.text4->setValue(taxable);
        if (w.Text5) w.Text5->setValue(tax);
    }
};

TEST_F(ManualEntry, EachWindowAddsItsRowToItsList) {
    Run("command3", [](ManualEntryWindow& w) {
        EXPECT_EQ(w.objectName(), "ELENCO2");
        EXPECT_EQ(w.windowTitle(), "Inserimento manuale nell'elenco residenti con P.IVA");
        Fill(w, "Rossi & Figli", "05/03/2011", 1500, -20);
        w.Text2->setText(" 12 ");
        w.Combo1->setCurrentIndex(1);
        w.command1Click();
        // An insertion clears the name but keeps the payment mode, so several entries with the
        // same mode can follow one another.
        EXPECT_EQ(w.text1->text(), "");
        EXPECT_EQ(w.Combo1->currentIndex(), 1);
        Fill(w, "Rossi & Figli", "06/03/2011", -5);
        w.command1Click();
    });
    const TransactionList& sales = window->lists()[kResidentSales];
    ASSERT_EQ(sales.RowCount(), 2);
    EXPECT_EQ(sales.Row(1).text, "Rossi && Figli");
    EXPECT_EQ(sales.Row(1).partyCode, "00101");
    // The ampersand of the name is doubled in the row's text, the document number loses its
    // blanks, and a negative tax is taken as it is.
    EXPECT_EQ(sales.Row(1).cells.mid(0, 8),
              (QStringList{"01234567890", "05/03/2011", "12", "1500", "-20", kPaymentModes[1], "1", ""}));
    EXPECT_EQ(sales.Row(1).alignments[3], Alignment::Right);
    // The second row has no document number, so the first insertion cleared that field too; the
    // tax not given is written as 0.
    EXPECT_EQ(sales.Row(2).cells.mid(2, 3), (QStringList{"", "-5", "0"}));

    Run("command11", [](ManualEntryWindow& w) {
        EXPECT_EQ(w.Text2, nullptr);
        Fill(w, "Fornitore uno", "07/03/2011", 300, 66);
        w.command1Click();
    });
    EXPECT_EQ(window->lists()[kResidentPurchases].Row(1).cells,
              (QStringList{"22222222222", "07/03/2011", "300", "66", kPaymentModes[0], "", "", "", "", ""}));

    Run("XPButton206", [](ManualEntryWindow& w) {
        Fill(w, "Mario Privato", "08/03/2011", 1220);
        EXPECT_EQ(w.Text9->text(), "RSSMRA70A01H501U");
        w.Text9->setText("RSSMRA70A01H501X");  // the row takes the field as typed
        w.command1Click();
        // The name was cleared by the insertion just before, so this row is identified by its tax
        // code alone. Its text is a single blank rather than empty, and no party code is carried
        // over from the first row.
        w.Text9->setText("BNCLRA80A41H501X");  // no name: a blank row text, no party
        w.text3->setText("09/03/2011");
        w.text4->setValue(50);
        w.command1Click();
    });
    const TransactionList& consumers = window->lists()[kConsumerSales];
    ASSERT_EQ(consumers.RowCount(), 2);
    EXPECT_EQ(consumers.Row(1).cells.mid(0, 4),
              (QStringList{"RSSMRA70A01H501X", "08/03/2011", "1220", kPaymentModes[0]}));
    // The row stays tied to the party found by name even though its tax code was typed over.
    EXPECT_EQ(consumers.Row(1).partyCode, "00102");
    EXPECT_EQ(consumers.Row(2).text, " ");
    EXPECT_EQ(consumers.Row(2).partyCode, "");
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(ManualEntry, RefusalsAddNoRow) {
    const struct {
        const char* name;
        const char* button;
        std::function<void(ManualEntryWindow&)> fill;
        // An empty message marks the names that the chart search does not accept for that window:
        // they are refused with a beep and no message box. In the case "a VAT number" the name is
        // set after Fill, so the lookup on leaving the field does not see it and the insertion has
        // to find out.
        QString message;
    } cases[] = {
        {"no name", "command3", [](auto& w) { Fill(w, "  ", "05/03/2011", 10); }, "Non è stato inserito il nominativo"},
        {"no tax code", "XPButton206", [](auto& w) { Fill(w, "", "05/03/2011", 10); }, "Non è stato inserito il codice fiscale"},
        {"no taxable", "command11", [](auto& w) { Fill(w, "Fornitore uno", "05/03/2011", 0, 5); }, "Non è stato inserito l'imponibile"},
        {"no amount", "XPButton206", [](auto& w) { Fill(w, "Mario Privato", "05/03/2011", 0); }, "Non è stato inserito l'importo"},
        {"year preset", "command3", [](auto& w) { Fill(w, "Rossi & Figli", "__/__/2011", 10); }, "La data inserita non è valida"},
        {"impossible date", "command3", [](auto& w) { Fill(w, "Rossi & Figli", "31/04/2011", 10); }, "La data inserita non è valida"},
        {"no VAT number", "command3", [](auto& w) { Fill(w, "Mario Privato", "05/03/2011", 10); },
         "Il nominativo inserito non ha la p.iva registrata"},
        {"a VAT number", "XPButton206",
         [](auto& w) { Fill(w, "", "05/03/2011", 10); w.text1->setText("Rossi & Figli"); w.Text9->setText("X"); },
         "Il nominativo inserito ha la p.iva registrata"},
        {"supplier in a sale", "command3", [](auto& w) { Fill(w, "Fornitore uno", "05/03/2011", 10); }, ""},
        {"unknown name", "command11", [](auto& w) { Fill(w, "Nessuno", "05/03/2011", 10); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages->shown.clear();
        beeps = 0;
        Run(c.button, [&](ManualEntryWindow& w) {
            c.fill(w);
            w.command1Click();
        });
        // The lists are checked in full, since a refused row must not turn up in another list
        // either.
        for (const TransactionList& list : window->lists().lists) EXPECT_EQ(list.RowCount(), 0);
        if (c.message.isEmpty()) {
            EXPECT_GE(beeps, 1);
            EXPECT_TRUE(messages->shown.empty());
        } else {
            // The first message is compared, not the number of them: the lookup in Fill and the
            // insertion can both have something to say.
            ASSERT_FALSE(messages->shown.empty());
            EXPECT_EQ(messages->shown.front().text, c.message);
        }
    }
}

TEST_F(ManualEntry, TheRowTakesThePartyTheChartHoldsAtTheInsertion) {
    Run("command3", [this](ManualEntryWindow& w) {
        Fill(w, "Rossi & Figli", "05/03/2011", 10);
        EXPECT_EQ(w.Label2->text(), "00101");
        // The name changed after the check: the insertion looks it up again.
        w.text1->setText("Fornitore uno");
        w.command1Click();
        // The supplier is not accepted in a sale, so there is no row. The code 00101 must go from
        // the label too, or it would stay beside a name it does not belong to.
        EXPECT_EQ(window->lists()[kResidentSales].RowCount(), 0);
        EXPECT_EQ(w.Label2->text(), "");
    });
}

// Every amount field of the entry windows and panels takes the value table's whole euros: nine
// digits of either sign, the tenth refused.
TEST_F(ManualEntry, AmountFieldsTakeNineDigitsOfWholeEuros) {
    const auto expectEdges = [this](QLineEdit* field) {
        SCOPED_TRACE(field->objectName().toStdString());
        for (const testsupport::TypedEdge& typed : testsupport::kWholeEuroEdges)
            testsupport::ExpectTypedUpToTheEdge(field, typed, beeps);
    };
    // The three entry windows share their class, but the consumer one has no tax field, hence the
    // check before Text5 is typed into.
    for (const char* button : {"command3", "command11", "XPButton206"}) {
        Run(button, [&](ManualEntryWindow& w) {
            expectEdges(w.text4);
            if (w.Text5) expectEdges(w.Text5);
        });
    }
    const struct {
        EntryPanel* panel;
        const char* field;
    } panelFields[] = {{window->panel6, "Text613"}, {window->panel6, "Text614"},
                       {window->panel7, "Text705"}, {window->panel7, "Text706"},
                       {window->panel8, "Text813"}, {window->panel8, "Text814"}};
    for (const auto& f : panelFields)
        expectEdges(static_cast<QLineEdit*>(f.panel->field(QString::fromLatin1(f.field))));
}

TEST_F(ManualEntry, TheDateFieldOffersTheYearAtEveryEntry) {
    Run("command3", [](ManualEntryWindow& w) {
        w.text3->setText("05/03/2011");
        // Entering the field replaces even a complete date with the accounting year and a blank
        // day and month. Code that sets a date has to do it after the focus arrives.
        Enter(w.text3);
        EXPECT_EQ(w.text3->text(), "__/__/" + core::gYear);
    });
}

// The entry panels of the tabs 5 to 7.
TEST_F(CommunicationWindow, PanelsAddTheirRowsAndRefuseWhatIsMissing) {
    auto line = [&](EntryPanel* panel, const char* name) { return panel->lineEdit(QString::fromLatin1(name)); };
    auto amount = [&](EntryPanel* panel, const char* name) {
        return static_cast<platform::NumberEdit*>(panel->field(QString::fromLatin1(name)));
    };
    // Non-residents: a company row with an empty birth date.
    line(window->panel6, "Text601")->setText("Smith & Sons");
    line(window->panel6, "Text604")->setText("GB");
    line(window->panel6, "Text611")->setText("05/03/2011");
    line(window->panel6, "Text612")->setText("77");
    amount(window->panel6, "Text613")->setValue(-1500);
    window->panel6->combo("Combo600")->setCurrentIndex(1);
    window->panel6->combo("Combo601")->setCurrentIndex(2);
    Find<QPushButton>(window.get(), "Command60")->click();
    const TransactionList& nonResidents = window->lists()[kNonResidents];
    ASSERT_EQ(nonResidents.RowCount(), 1);
    EXPECT_EQ(nonResidents.Row(1).text, "Smith && Sons");
    // The untouched birth date is stored as an empty cell and not as its mask, and the tax left
    // alone becomes 0.
    EXPECT_EQ(nonResidents.Row(1).cells.mid(0, 16),
              (QStringList{"", "", "GB", "", "", "", "", "", "", "2 - Acquisto", "05/03/2011", "77",
                           "-1500", "0", kPaymentModes[2], ""}));
    EXPECT_EQ(line(window->panel6, "Text601")->text(), "");
    // The kind chosen stays after the insertion while the texts are cleared.
    EXPECT_EQ(window->panel6->combo("Combo600")->currentIndex(), 1);

    // The refusals build on one another, because a refused insertion leaves the panel as filled:
    // the first sets no amount, the second adds 5 with a date that 2011 does not have, the third
    // corrects that date and blanks the invoice date. Changing their order would change which
    // check answers.
    const struct {
        const char* name;
        EntryPanel* panel;
        const char* button;
        std::function<void()> fill;
        QString message;
        const char* focus;
    } refusals[] = {
        {"no taxable", window->panel7, "XPButton2013", [&] { line(window->panel7, "Text703")->setText("01/01/2011"); },
         "Non è stato inserito l'imponibile", nullptr},
        {"note date", window->panel7, "XPButton2013",
         [&] { amount(window->panel7, "Text705")->setValue(5); line(window->panel7, "Text703")->setText("29/02/2011"); },
         "La data inserita non è valida", "Text703"},
        {"invoice date", window->panel7, "XPButton2013",
         [&] { amount(window->panel7, "Text705")->setValue(5); line(window->panel7, "Text703")->setText("01/02/2011");
               line(window->panel7, "Text707")->setText("__/__/____"); },
         "La data inserita non è valida", "Text707"},
        {"birth date", window->panel8, "XPButton2016",
         [&] { amount(window->panel8, "Text813")->setValue(5); line(window->panel8, "Text811")->setText("01/02/2011");
               line(window->panel8, "Text815")->setText("01/02/2011"); line(window->panel8, "Text807")->setText("31/04/1970"); },
         "La data inserita non è valida", "Text807"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        messages->shown.clear();
        r.fill();
        Find<QPushButton>(window.get(), r.button)->click();
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_EQ(messages->shown[0].text, r.message);
        // The two note lists are added together, so neither panel may have written a row.
        EXPECT_EQ(window->lists()[kResidentNotes].RowCount() + window->lists()[kNonResidentNotes].RowCount(), 0);
    }

    // A resident note: the party found in the chart fills its VAT number and tax code.
    AddParty("00101", "Rossi & Figli", "c", "01234567890", "RSSFGL");
    line(window->panel7, "Text700")->setText("Rossi & Figli");
    // The lookup happens on leaving the name field; without this event the VAT number and the tax
    // code would stay empty.
    Leave(line(window->panel7, "Text700"));
    EXPECT_EQ(line(window->panel7, "Text701")->text(), "01234567890");
    EXPECT_EQ(line(window->panel7, "Text702")->text(), "RSSFGL");
    line(window->panel7, "Text707")->setText("31/12/2011");
    window->panel7->combo("Combo700")->setCurrentIndex(1);
    Find<QPushButton>(window.get(), "XPButton2013")->click();
    ASSERT_EQ(window->lists()[kResidentNotes].RowCount(), 1);
    EXPECT_EQ(window->lists()[kResidentNotes].Row(1).text, "Rossi && Figli");
    // The note date 01/02/2011 and the amount 5 were typed in the refused attempts above and are
    // still there, so only the party, the invoice date and the variation had to be added.
    EXPECT_EQ(window->lists()[kResidentNotes].Row(1).cells.mid(0, 10),
              (QStringList{"01234567890", "RSSFGL", "01/02/2011", "", "5", "0", "D - Debito", "31/12/2011", "", ""}));
}

// The road of "Done when": load, add, save, reopen, generate; the file passes the checker.
TEST_F(CommunicationWindow, ALoadedCommunicationSavedAndReopenedGivesACheckedFile) {
    AddParty("00101", "Alfa & Beta srl", "c", "01234567890");
    AddParty("00103", "Mario Privato", "c", "", "RSSMRA70A01H501U");
    AddParty("00201", "Fornitore uno", "f", "22222222222");
    const QString y = core::gYear;
    AddSale(12, "00101", 3000.75, "20", 500.13, "05/03/" + y);
    AddSale(14, "00103", 3000.40, "20", 600.08, "07/03/" + y);
    AddPurchase(7, "12/A", "00201", 3500.75, "20", 770.16, "11/04/" + y);
    // Three buttons load three lists from the same accounts: the sale to the party with a VAT
    // number goes to the first, the purchase to the second, and the sale to the party without one
    // to the third.
    Find<QPushButton>(window.get(), "command2")->click();
    Find<QPushButton>(window.get(), "command10")->click();
    Find<QPushButton>(window.get(), "XPButton204")->click();
    EXPECT_EQ(window->lists()[kResidentSales].RowCount(), 1);
    EXPECT_EQ(window->lists()[kResidentPurchases].RowCount(), 1);
    EXPECT_EQ(window->lists()[kConsumerSales].RowCount(), 1);
    // Loading again asks first; No keeps the list.
    messages->answers = {core::kAnswerNo};
    // The changed document number serves as a mark: loading again would overwrite it.
    window->lists()[kResidentSales].SetCell(1, 3, "99");
    Find<QPushButton>(window.get(), "command2")->click();
    EXPECT_EQ(window->lists()[kResidentSales].Cell(1, 3), "99");

    window->ShowDeclarantPage(samples::WithIntermediary(samples::LegalPerson()));
    window->Combo1A[2]->setCurrentIndex(0);
    messages->shown.clear();
    Find<QPushButton>(window.get(), "command52")->click();
    // One message, since with nothing saved yet there is no question about overwriting.
    ASSERT_EQ(messages->texts(), (std::vector<QString>{"Operazione effettuata"}));
    const DeclarantPage saved = window->ReadDeclarantPage();
    // Taken as a copy, because the window that owns the lists is destroyed next.
    const CommunicationLists savedLists = window->lists();

    // A new window starts empty, so what it shows after "command51" can only have come from the
    // saved files.
    window.reset();
    window = std::make_unique<ELENCO>();
    messages->shown.clear();
    Find<QPushButton>(window.get(), "command51")->click();
    EXPECT_EQ(messages->shown.size(), 1u);  // the question only
    EXPECT_EQ(window->ReadDeclarantPage(), saved);
    EXPECT_EQ(window->lists(), savedLists);
    EXPECT_FALSE(window->Label5->isHidden());

    messages->shown.clear();
    Find<QPushButton>(window.get(), "Command50")->click();
    ASSERT_EQ(messages->texts(),
              (std::vector<QString>{"Operazione effettuata. Il file è stato salvato nel percorso indicato."}));
    QFile file(TelematicFilePath(saved.taxCode, saved.year));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is checked against the data as it was before saving, so a loss in saving, reopening
    // or writing would show here.
    const QStringList problems = CheckTelematicFile(file.readAll(), saved, savedLists);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

TEST_F(CommunicationWindow, TheYearFieldTakesFourDigitsOnly) {
    // Each refused key gives one beep: four for "abcd", two for "..", and one for the fifth digit
    // of "20115".
    const struct {
        const char* typed;
        const char* kept;
        int refused;
    } cases[] = {{"abcd", "", 4}, {"..", "", 2}, {"20115", "2011", 1}, {"2012", "2012", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        window->text10->clear();
        beeps = 0;
        QTest::keyClicks(window->text10, QString::fromUtf8(c.typed));
        EXPECT_EQ(window->text10->text(), QString::fromUtf8(c.kept));
        EXPECT_EQ(beeps, c.refused);
    }
    // A year that is no accounting year writes no file.
    window->ShowDeclarantPage(samples::LegalPerson());
    // The field takes 1989, since it checks digits and length; the range from 1990 is checked when
    // the file is generated.
    window->text10->setText("1989");
    Find<QPushButton>(window.get(), "Command50")->click();
    EXPECT_EQ(messages->texts(), (std::vector<QString>{
                                     "L'anno della comunicazione non è valido: quattro cifre, dal "
                                     "1990 al 2050."}));
    EXPECT_FALSE(QFile::exists(TelematicFilePath(samples::LegalPerson().taxCode, "1989")));
}

TEST_F(CommunicationWindow, ARefusedGenerationPutsTheFocusOnTheDate) {
    DeclarantPage page = samples::NaturalPerson();
    page.birthDate = "31/04/1970";
    window->ShowDeclarantPage(page);
    window->show();
    Find<QPushButton>(window.get(), "Command50")->click();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].title, "Errore");
    // The window opens on tab 9, so index 0 shows that the refusal brought the declarant page to
    // the front.
    EXPECT_EQ(window->TabPro1->currentIndex(), 0);
    EXPECT_FALSE(QFile::exists(TelematicFilePath(page.taxCode, core::gYear)));
}

// A pipe planted at the declarant file: "Apri" and "Sì" answer at once, naming the file, and
// the page stays as it was; once the pipe is removed "Apri" reads the saved set.
TEST_F(CommunicationWindow, APipeAtTheDeclarantFileIsNamedAndTheWindowGoesOn) {
    const QString path = WorkingFileName("SPG");
    comm_test::PlantAt(path, comm_test::Planted::Pipe);
    window->ShowDeclarantPage(samples::NaturalPerson());
    // The page is read back from the fields rather than taken from the sample, so the later
    // comparison is between two readings of the same window.
    const DeclarantPage before = window->ReadDeclarantPage();
    {
        // Opening a pipe for reading waits until someone writes to it, which here would be
        // forever. The watchdog lives just as long as this block, around the one click that could
        // hang.
        const comm_test::Watchdog watchdog("\"Apri\" over a pipe");
        Find<QPushButton>(window.get(), "command51")->click();
    }
    // The question comes first and the warning about the pipe second.
    ASSERT_EQ(messages->shown.size(), 2u);
    EXPECT_EQ(messages->shown[1].text,
              platform::ReadableName(path) + " non è un file ordinario e non viene letto");
    EXPECT_EQ(messages->shown[1].style, core::kStyleExclamation);
    EXPECT_EQ(window->ReadDeclarantPage(), before);

    ASSERT_TRUE(QFile::remove(path));
    const DeclarantPage saved = samples::WithIntermediary(samples::LegalPerson());
    // The pipe must be gone before this write, which puts a regular file at the same name; a
    // result that is true would be a refusal.
    ASSERT_FALSE(WriteWorkingLists(saved, samples::FullLists()));
    messages->shown.clear();
    Find<QPushButton>(window.get(), "command51")->click();
    EXPECT_EQ(messages->shown.size(), 1u);  // the question only
    EXPECT_EQ(window->ReadDeclarantPage().taxCode, saved.taxCode);
    EXPECT_EQ(window->lists()[kResidentSales].RowCount(), samples::FullLists()[kResidentSales].RowCount());
}

TEST_F(CommunicationWindow, OpeningWithoutSavedDataSaysSo) {
    Find<QPushButton>(window.get(), "command51")->click();
    // With nothing saved the answer comes at once, without the question that precedes the reading
    // of a saved set.
    ASSERT_EQ(messages->texts(), (std::vector<QString>{"Non esistono dati salvati"}));
    // Saving over a saved set asks first; No writes nothing.
    ASSERT_FALSE(WriteWorkingLists(DeclarantPage(), CommunicationLists()));
    messages->shown.clear();
    messages->answers = {core::kAnswerNo};
    // This code differs from the empty one saved above, so a write that went ahead in spite of the
    // No would show when the set is read back.
    window->text1->setText("NUOVO");
    Find<QPushButton>(window.get(), "command52")->click();
    EXPECT_EQ(messages->texts(), (std::vector<QString>{"Esistono già dei dati salvati, sovrascrivere ?"}));
    DeclarantPage page;
    CommunicationLists lists;
    ReadWorkingLists(page, lists, 0);
    EXPECT_EQ(page.taxCode, "");
}

}  // namespace
