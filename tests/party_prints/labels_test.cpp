// The label window ETIC: the layout file, the filling of the sheets, the party labels, the
// checks before a print and the preview, on the print control's document.
#include "party_prints/labels.h"

#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "core/records/company_year_records.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "party_prints/label_layout.h"
#include "party_prints/windows/label_window.h"
#include "party_prints_fixture.h"
#include "platform/control_characters.h"
#include "platform/number_edit.h"
#include "platform/print_control.h"
#include "platform/print_render.h"
#include "platform/printers.h"
#include "support/pdf_text.h"

namespace {

using namespace party_prints;

// A file that cannot be opened gives empty bytes, the same as an empty file, so compare the result
// with a text that is not empty.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole file. A failed open ends this helper but not the test that called it.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Differs from the default layout in the sheet, the grid, the sizes, the font, the bold flag, the
// alignment and the first manual line, so one of these lost on a save or a load shows up. Italic,
// underline, strikethrough and the other manual lines keep their defaults.
LabelLayout Example() {
    LabelLayout layout;
    layout.sheetKind = 4;
    layout.customSheetHeightMm = 290;
    layout.columnCount = "3";
    layout.rowCount = "8";
    layout.labelWidthMm = 70.5;
    layout.labelHeightMm = 36.0;
    layout.leftMarginMm = 7.5;
    layout.topMarginMm = 12.0;
    layout.fontName = "Arial";
    layout.fontSize = 12;
    layout.fontBold = true;
    layout.textAlignment = 7;
    layout.manualLines = {"VIA ROMA, 1", "", "", "", ""};
    return layout;
}

// A millimetre at 56.7 twips of 1/20 point.
double Mm(double points) { return points * 20 / kTwipsPerMm; }

// Adds to the party fixture an answer for the printer dialog. A test steers it with acceptPrinter
// and reads in printerDialogs how often it was asked.
class LabelsTest : public PartyPrintsTest {
protected:
    void SetUp() override {
        PartyPrintsTest::SetUp();
        // Other dialogs pass through here without an answer. A test that needs one, such as the
        // font dialog, puts its own handler in place of this one, and then printer dialogs are no
        // longer counted or answered.
        messages->otherDialogs = [this](QDialog& dialog) {
            if (dynamic_cast<platform::PrinterChoiceDialog*>(&dialog)) {
                ++printerDialogs;
                if (acceptPrinter) dialog.accept();
                else dialog.reject();
            }
        };
    }

    // The folder and the current printer are set through free functions and would outlast the test
    // object, so they are put back here for the next test, whether or not this one changed them.
    void TearDown() override {
        platform::SetPdfPrinterFolder(nullptr);
        platform::SetCurrentPrinter({});
        PartyPrintsTest::TearDown();
    }

    // A window with a 3 × 8 grid of 70,0 × 36,0 on margins 7,5 and 12,0.
    std::unique_ptr<ETIC> Window() {
        // The fields take their decimals with a comma. The number of labels (text7) is left to
        // each test, as are the source and the manual lines.
        auto window = std::make_unique<ETIC>();
        window->text1->setText("3");
        window->text2->setText("8");
        window->text3->setText("70,0");
        window->text4->setText("36,0");
        window->text5->setText("7,5");
        window->text6->setText("12,0");
        return window;
    }

    // The labels on each sheet of the document.
    static std::vector<int> LabelsPerSheet(const platform::PrintDocument& document) {
        // Counts the cells present in the tables, not the places of the grid: 25 labels on a 3 × 8
        // grid give {24, 1}, not {24, 24}.
        std::vector<int> counts;
        for (const auto& page : document.pages) {
            int count = 0;
            for (const auto& table : page.tables) count += static_cast<int>(table.cells.size());
            counts.push_back(count);
        }
        return counts;
    }

    // Lets a test tell a print stopped by a check, where this stays 0, from one cancelled in the
    // dialog, where it is 1.
    int printerDialogs = 0;
    // The answer given to the printer dialog; false stands for Cancel.
    bool acceptPrinter = true;
};

// Pins the file byte for byte, blanks and line ends included, first from a default layout and then
// from a freshly opened window, so the defaults of the two cannot drift apart.
TEST_F(LabelsTest, TheDefaultLayoutFileIsTwentyLines) {
    QTemporaryDir folder;
    const QString path = folder.filePath("default.eti");
    ASSERT_TRUE(SaveLabelFile(path, LabelLayout{}));
    const QByteArray expected =
        "1\r\n 0\r\n\r\n\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\nCourier New\r\n 10 \r\nFalse\r\n"
        "False\r\nFalse\r\nFalse\r\n 6 \r\n\r\n\r\n\r\n\r\n\r\n";
    // Checks the literal itself: 3 + 4 + 2 + 2 for the sheet and the grid, 4 × 5 for the sizes, 13
    // + 6 for the font, 4 × 7 for the flags, 5 for the alignment and 5 × 2 for the empty manual
    // lines make 93 bytes.
    EXPECT_EQ(expected.size(), 93);
    EXPECT_EQ(ReadAll(path), expected);
    // The window's own opening layout saves the same.
    ETIC window;
    EXPECT_EQ(window.Label2->text(), "Courier New  10");
    EXPECT_EQ(window.Combo1->currentText(), "centrato a sinistra");
    EXPECT_EQ(window.Combo1->count(), 9);
    window.SaveLayoutTo(folder.filePath("window.eti"));
    EXPECT_EQ(ReadAll(folder.filePath("window.eti")), expected);
}

TEST_F(LabelsTest, TheExampleLayoutLineByLineAndBack) {
    // The four label sizes are written in tenths of a millimetre, so 70.5 becomes " 705 " and 7.5
    // becomes " 75 ", while the sheet height stays in whole millimetres. The blanks around the
    // numbers belong to the format: the sheet height has one in front only, and the columns and
    // rows have none.
    const QStringList expected = {"4",     " 290",  "3",     "8",     " 705 ", " 360 ", " 75 ",
                                  " 120 ", "Arial", " 12 ",  "True",  "False", "False", "False",
                                  " 7 ",   "VIA ROMA, 1", "",  "",      "",      ""};
    EXPECT_EQ(LabelFileLines(Example()), expected);
    QTemporaryDir folder;
    const QString path = folder.filePath("esempio.eti");
    // One window saves and another opens, so a value left over in the first cannot pass for one
    // read from the file.
    ETIC saved;
    saved.SetLayout(Example());
    EXPECT_EQ(saved.text3->text(), "70,5");
    saved.SaveLayoutTo(path);
    ETIC opened;
    opened.OpenLayoutFrom(path);
    EXPECT_EQ(LabelFileLines(opened.Layout()), expected);
    // Sheet kind 4 selects the custom sheet, which in turn opens the field of its height.
    EXPECT_TRUE(opened.Option11->isChecked());
    EXPECT_TRUE(opened.text25->isEnabled());
    EXPECT_EQ(opened.Label2->text(), "Arial  12");
    EXPECT_EQ(opened.testo[1]->text(), "VIA ROMA, 1");
    // LF line ends and Latin-1 read as well.
    WriteAll(path, QString("2\n 0\n\n\n 0 \n 0 \n 0 \n 0 \nCourier New\n 10 \nFalse\nFalse\nFalse\n"
                           "False\n 6 \nPiù\n\n\n\n\n").toLatin1());
    LabelLayout latin;
    ASSERT_TRUE(LoadLabelFile(path, latin).read());
    EXPECT_EQ(latin.sheetKind, 2);
    EXPECT_EQ(latin.manualLines[0], "Più");
}

TEST_F(LabelsTest, ReadingStopsAtTheFirstLineThatIsNotItsItem) {
    const QStringList whole = LabelFileLines(Example());
    struct Case {
        const char* name;
        int line;           // the line changed (from 1)
        QString text;
        // Also the value ReadLabelFileLines returns. It counts the lines accepted, so for a
        // refused line n it is n - 1.
        int applied;        // lines applied
    } cases[] = {
        {"a sheet kind 7 keeps the sheet", 1, "7", 20},
        {"a width that is no number", 5, "abc", 4},
        {"an alignment of 9", 15, " 9 ", 14},
        {"150 columns", 3, "150", 2},
        {"a flag that is not True or False", 12, "Vero", 11},
        {"a margin of 100 mm", 7, " 1000 ", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = whole;
        lines[c.line - 1] = c.text;
        LabelLayout layout;  // the defaults stand for the window's values before
        EXPECT_EQ(ReadLabelFileLines(lines, layout), c.applied);
        // Built from the defaults with the first c.applied lines of the example laid over them,
        // then compared as file lines so that one comparison covers every item.
        QStringList expected = LabelFileLines(LabelLayout{});
        for (int i = 0; i < c.applied; ++i) expected[i] = whole[i];
        // The spoiled sheet kind counted as applied, yet the layout keeps its default kind, 1, and
        // not the example's 4.
        if (c.line == 1) expected[0] = "1";
        EXPECT_EQ(LabelFileLines(layout), expected);
    }
    // A file of 9 lines: the font name is the last item taken.
    LabelLayout nine;
    // A short file is no error: the items it has are taken and the rest keep their values, here
    // font size 10 and alignment 6.
    EXPECT_EQ(ReadLabelFileLines(whole.mid(0, 9), nine), 9);
    EXPECT_EQ(nine.fontName, "Arial");
    EXPECT_EQ(nine.fontSize, 10);
    EXPECT_EQ(nine.textAlignment, 6);
    EXPECT_EQ(nine.manualLines[0], "");
}

// "Apri" on what is no layout file - a pipe no one writes, an endless device, a sparse file
// of 2 GB, a link to the device - is refused at once with the message that names it, and the
// window keeps its layout; a layout file reached through a link of the user's own is read.
TEST_F(LabelsTest, OpeningWhatIsNoLayoutFileIsRefusedNamingItWithoutWaiting) {
    QTemporaryDir folder;
    const QString layoutFile = folder.filePath("esempio.eti");
    ASSERT_TRUE(SaveLabelFile(layoutFile, Example()));
    const QString pipe = folder.filePath("pipe.eti");
    // Opening a pipe for reading waits until someone opens it for writing, and nobody does here,
    // so a plain open would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString huge = folder.filePath("grande.eti");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The size is 2 × 2^30 bytes, yet the file takes next to no room on the disk. It is a
        // regular file, so its size is what has to get it refused, with a message of its own.
        ASSERT_TRUE(file.resize(qint64(2) << 30));  // sparse: nothing written
    }
    const QString deviceLink = folder.filePath("zero.eti");
    // The link has a harmless name and leads to a device: the check must look at what the link
    // leads to, while the message names the link.
    ASSERT_TRUE(QFile::link("/dev/zero", deviceLink));
    const QString layoutLink = folder.filePath("collegamento.eti");
    ASSERT_TRUE(QFile::link(layoutFile, layoutLink));
    // A name that a message quotes cut and with its tab blanked.
    const QString oddPipe = folder.filePath("a\tb" + QString(200, 'x') + ".eti");
    ASSERT_EQ(mkfifo(QFile::encodeName(oddPipe).constData(), 0600), 0);
    const QString notRegular = " non è un file ordinario e non viene letto";
    const struct {
        QString path;
        // An empty text marks the case that must be read without any message.
        QString refusal;  // "": read
    } cases[] = {
        {pipe, pipe + notRegular},
        {"/dev/zero", "/dev/zero" + notRegular},
        {huge,
         "Il file " + huge + " è più grande di quanto il programma vi scriva e non viene letto"},
        {deviceLink, deviceLink + notRegular},
        {layoutLink, ""},
        {oddPipe, platform::ReadableName(oddPipe) + notRegular},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // A new window for each case, so a layout taken by mistake in one cannot hide in the next.
        ETIC window;
        const QStringList before = LabelFileLines(window.Layout());
        messages->shown.clear();
        window.OpenLayoutFrom(c.path);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(messages->shown.empty());
            // The link leads to the example's file, so the window must now hold the example and no
            // longer its opening layout.
            EXPECT_EQ(LabelFileLines(window.Layout()), LabelFileLines(Example()));
            continue;
        }
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_EQ(messages->shown[0].text, c.refusal);
        // Holds for every refusal, but counts for the odd name, whose tab would otherwise reach
        // the message box.
        EXPECT_FALSE(messages->shown[0].text.contains('\t'));
        EXPECT_EQ(messages->shown[0].style, 48);
        EXPECT_EQ(messages->shown[0].title, "Errore");
        EXPECT_EQ(LabelFileLines(window.Layout()), before);
    }
}

TEST_F(LabelsTest, ASaveThatCannotBeRenamedKeepsTheOldFileAndSaysSo) {
    QTemporaryDir folder;
    const QString target = folder.filePath("cartella.eti");
    // A directory already has the target's name, and a file cannot be renamed over a directory.
    // This fails for any user, whereas withdrawn write permissions would not stop an
    // administrator.
    ASSERT_TRUE(QDir().mkdir(target));
    ETIC window;
    window.SaveLayoutTo(target);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, "Non è stato possibile salvare il file " + target);
    EXPECT_EQ(messages->shown[0].style, 48);
    EXPECT_EQ(messages->shown[0].title, "Errore");
    EXPECT_TRUE(QFileInfo(target).isDir());
    // No file may be left beside the target either, such as one written under a temporary name
    // before the rename.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

// The grid sets how many labels a sheet holds, and a new sheet begins only when a label is left
// for it: on 3 × 8, 24 labels fill one sheet with no empty one after it, and the 25th opens the
// second. On 10 × 12 the 121st does the same.
TEST_F(LabelsTest, ManualLabelsFillTheSheetsRowByRow) {
    struct Case {
        const char* columns;
        const char* rows;
        const char* number;
        std::vector<int> sheets;
    } cases[] = {
        {"3", "8", "25", {24, 1}},
        {"3", "8", "24", {24}},
        {"10", "12", "121", {120, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // The recorded jobs add up within a test, so they are cleared before each print for the
        // count of 1 and the index 0 to hold.
        printed.clear();
        auto window = Window();
        window->text1->setText(c.columns);
        window->text2->setText(c.rows);
        window->testo[1]->setText("VIA ROMA, 1");
        window->text7->setText(c.number);
        window->Command4Click();
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(LabelsPerSheet(printed[0]), c.sheets);
    }
    // The 25th label stands alone at the top left of the second sheet; cell (2, 3) of a sheet
    // begins 147,5 mm from the left and 48,0 mm from the top.
    const platform::PrintDocument& first = printed.size() ? printed[0] : platform::PrintDocument{};
    printed.clear();
    auto window = Window();
    window->text7->setText("25");
    window->Command4Click();
    ASSERT_EQ(printed.size(), 1u);
    const platform::PrintTable& table = printed[0].pages[0].tables[0];
    // Cells are named by row, then column. Column 3 begins after the margin and two labels, 7.5 +
    // 2 × 70 = 147.5 mm; row 2 begins after the margin and one label, 12 + 36 = 48 mm.
    EXPECT_NEAR(Mm(table.CellRect(2, 3).left()), 147.5, 1e-9);
    EXPECT_NEAR(Mm(table.CellRect(2, 3).top()), 48.0, 1e-9);
    EXPECT_NEAR(Mm(printed[0].pages[0].size.height()), 297.0, 1e-9);
    const platform::PrintTable& second = printed[0].pages[1].tables[0];
    EXPECT_EQ(second.cells.size(), 1u);
    EXPECT_TRUE(second.cells.count({1, 1}));
    // The five manual lines are joined by four separators even when all are empty, so an empty
    // label still has its five lines.
    EXPECT_EQ(second.Text(1, 1), "\r\r\r\r");
    // Outlines belong to the preview; a printed label has none.
    EXPECT_FALSE(second.borders);
    (void)first;
}

TEST_F(LabelsTest, PartyLabelsInListOrderAndTheirTexts) {
    // Added out of name order on purpose: BETA has the lower id, yet ALFA must come first in the
    // list and on the sheet. DELTA, of type "f", is a supplier and must stay out of the customers'
    // list.
    AddParty({.id = "00060", .name = "BETA", .address = "VIA Y 2", .name2 = "DI ROSSI"});
    AddParty({.id = "00061", .name = "ALFA", .postCode = "20100", .town = "MILANO",
              .province = "MI", .address = "VIA X 1"});
    AddParty({.id = "00062", .name = "GAMMA"});
    AddParty({.id = "00063", .name = "DELTA", .type = "f"});
    auto window = Window();
    window->Option2->click();
    EXPECT_EQ(window->TabPro1->tabText(1), "Clienti");
    EXPECT_TRUE(window->TabPro1->isTabEnabled(1));
    EXPECT_EQ(window->Label13->text(), "Numero per nominativo:");
    EXPECT_EQ(window->text7->text(), "1");
    ASSERT_EQ(window->List1->count(), 3);
    // The name and the address are each padded to 31 places (4 + 27 and 7 + 24), and the id stands
    // at the end, where EntryId finds it again for the print.
    EXPECT_EQ(window->List1->item(0)->text(),
              "ALFA" + QString(27, ' ') + "VIA X 1" + QString(24, ' ') + "MILANO" +
                  QString(50, ' ') + "00061");
    window->List1->item(2)->setCheckState(Qt::Unchecked);  // GAMMA
    // With parties as the source this is the number for each party: 3 for ALFA and 3 for BETA make
    // the 6 cells below.
    window->text7->setText("3");
    window->Command4Click();
    ASSERT_EQ(printed.size(), 1u);
    const QString alfa = "ALFA\rVIA X 1\r20100 MILANO MI";
    // The second name has a line only when there is one. The address and the town keep theirs even
    // when empty, so BETA ends in the two blanks that part post code, town and province.
    const QString beta = "BETA\rDI ROSSI\rVIA Y 2\r  ";
    const platform::PrintTable& table = printed[0].pages[0].tables[0];
    EXPECT_EQ(table.cells.size(), 6u);
    EXPECT_EQ(QStringList({table.Text(1, 1), table.Text(1, 2), table.Text(1, 3), table.Text(2, 1),
                           table.Text(2, 2), table.Text(2, 3)}),
              QStringList({alfa, alfa, alfa, beta, beta, beta}));
    EXPECT_EQ(table.font.family, "Courier New");

    // Read back from the PDF.
    QTemporaryDir folder;
    // Checks that the texts reach the paper and not just the document's cells.
    const QString pdf = folder.filePath("etichette.pdf");
    ASSERT_TRUE(platform::WritePdf(printed[0], pdf));
    const QStringList pages = testsupport::PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (const char* text : {"ALFA", "VIA X 1", "20100 MILANO MI", "DI ROSSI"})
        EXPECT_TRUE(pages[0].contains(text)) << text << "\n" << pages[0].toStdString();

    // Suppliers: the list follows the source.
    window->Option12->click();
    EXPECT_EQ(window->TabPro1->tabText(1), "Fornitori");
    ASSERT_EQ(window->List1->count(), 1);
    EXPECT_EQ(EntryId(window->List1->item(0)->text()), "00063");
    // The first press clears every tick and turns the button into its opposite.
    window->Command6Click();
    EXPECT_EQ(window->List1->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(window->Command6->text(), "Seleziona tutto");
    window->Option1->click();
    EXPECT_FALSE(window->TabPro1->isTabEnabled(1));
    EXPECT_EQ(window->Label13->text(), "Numero totale:");

    // A customer gone from the chart since the list was filled is left out without a word.
    window->Option2->click();
    // Removed behind the window's back: the list still shows ALFA ticked, and the print finds out
    // only when it reads the record.
    ASSERT_EQ(core::store::Remove<core::ChartEntryRecord>("00061"),
              0);  // ALFA
    printed.clear();
    messages->shown.clear();
    window->Command4Click();
    ASSERT_EQ(printed.size(), 1u);
    // The list was filled afresh, so GAMMA is ticked again and each party gets one label. The
    // labels close up: BETA takes the first cell, not the second, and no gap marks ALFA. GAMMA
    // shows the empty address line that is kept.
    const platform::PrintTable& left = printed[0].pages[0].tables[0];
    EXPECT_EQ(QStringList({left.Text(1, 1), left.Text(1, 2)}),
              QStringList({beta, "GAMMA\r\r  "}));
    EXPECT_EQ(left.cells.size(), 2u);
    EXPECT_TRUE(messages->shown.empty());
}

// A ticked party that cannot be read, between two that can: the failure is told once, naming
// the chart, and the labels make no paper, neither a job nor a PDF file of the parties read.
TEST_F(LabelsTest, AFailedReadOfTheChartMakesNoPaper) {
    AddParty({.id = "00060", .name = "ALFA"});
    AddParty({.id = "00061", .name = "BETA"});
    AddParty({.id = "00062", .name = "GAMMA"});
    QTemporaryDir pdfFolder;
    // The function refers to pdfFolder, which ends with this test body; TearDown takes the
    // function away again.
    platform::SetPdfPrinterFolder([&] { return pdfFolder.path(); });
    auto window = Window();
    window->Option2->click();
    ASSERT_EQ(window->List1->count(), 3);
    // Damaged after the list was filled, so the window still offers all three parties and the
    // failure comes during the print. ALFA has been read by then, which is why a partial print
    // would be possible.
    DamageChartEntry("00061");
    for (const bool toPdf : {false, true}) {
        SCOPED_TRACE(toPdf ? "PDF printer" : "printer");
        if (toPdf) {
            // Takes away the target that records jobs, so the print goes to the PDF printer
            // itself. From here printed would stay empty in any case, and the check on the folder
            // is the one that counts.
            platform::SetPrintTarget({});
            platform::SetCurrentPrinter(platform::PdfPrinterName());
        }
        printed.clear();
        messages->shown.clear();
        window->Command4Click();
        EXPECT_TRUE(printed.empty());
        EXPECT_TRUE(QDir(pdfFolder.path()).isEmpty());
        // One message in all: a second one, say of a failed print, would mean that the print went
        // on after the failed read.
        ASSERT_EQ(messages->shown.size(), 1u);
        const QString& text = messages->shown[0].text;
        EXPECT_TRUE(text.contains("lettura dati") && text.contains("piano conti") &&
                    text.contains("1706"))
            << text.toStdString();
    }
    // The same window's manual labels still go to the PDF printer: the folder above was empty
    // because nothing was printed, not because nothing could be.
    window->Option1->click();
    messages->shown.clear();
    window->Command4Click();
    // One file exactly, which also shows that the failed attempt before it left nothing behind.
    EXPECT_EQ(QDir(pdfFolder.path()).entryList({"*.pdf"}, QDir::Files).size(), 1);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_TRUE(messages->shown[0].text.startsWith("Il documento è stato salvato nel file"))
        << messages->shown[0].text.toStdString();
}

TEST_F(LabelsTest, TheSheetOptionsTheFontAndTheKeypadComma) {
    ETIC window;
    // The font dialog offers no colour; cancelled, it changes nothing.
    bool colourShown = true;
    messages->otherDialogs = [&](QDialog& dialog) {
        auto* fonts = dynamic_cast<main_window::FontDialog*>(&dialog);
        if (!fonts) return;
        // The dialog may not be on the screen at this moment, so the question is whether the field
        // would show once the dialog does.
        colourShown = fonts->fontColour->isVisibleTo(fonts);
        // Bold and size are changed before the dialog is cancelled; without a change to throw
        // away, the checks after it would prove nothing.
        fonts->fontBold->setChecked(true);
        fonts->fontSize->setValue(14);
        dialog.reject();
    };
    window.command1Click();
    EXPECT_FALSE(colourShown);
    EXPECT_EQ(window.Label2->text(), "Courier New  10");
    EXPECT_FALSE(window.Layout().fontBold);
    EXPECT_EQ(window.Layout().fontSize, 10);

    EXPECT_FALSE(window.text25->isEnabled());
    window.Option11->click();
    EXPECT_TRUE(window.text25->isEnabled());
    // The height is lost on leaving the custom sheet and does not come back with it: 290, then
    // another sheet, then the custom sheet again gives 0.
    window.text25->setText("290");
    window.Option8->click();
    EXPECT_FALSE(window.text25->isEnabled());
    EXPECT_EQ(window.Layout().customSheetHeightMm, 0);
    window.Option11->click();
    EXPECT_EQ(window.Layout().customSheetHeightMm, 0);
    // The keypad's decimal key types a comma in the manual lines as in the sizes.
    for (QLineEdit* field : {static_cast<QLineEdit*>(window.testo[1]),
                             static_cast<QLineEdit*>(window.text3)}) {
        field->setText("70");
        // The keypad modifier is what sets this key apart from the full stop of the main keyboard,
        // so the event must carry it for the comma to appear.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Period, Qt::KeypadModifier, ".");
        QApplication::sendEvent(field, &key);
        EXPECT_EQ(field->text(), "70,") << field->objectName().toStdString();
    }
}

TEST_F(LabelsTest, SheetHeightsFontAndTheNineAlignments) {
    struct Sheet {
        // A pointer to the member, because the button is needed from a new window in each round.
        QRadioButton* ETIC::*option;
        const char* customMm;
        double heightTwips;
    };
    // Heights in twips: 297 mm × 56.7 = 16839.9, and 15840 and 17280 are 11 and 12 inches at 1440
    // twips. The custom sheet of 150 mm gives 8505.
    const Sheet sheets[] = {{&ETIC::Option8, "", 16839.9},
                            {&ETIC::Option9, "", 15840},
                            {&ETIC::Option10, "", 17280},
                            {&ETIC::Option11, "150", 150 * 56.7}};
    // Chosen for its known paper width; the jobs are still recorded in printed, as the print
    // target is left in place.
    platform::SetCurrentPrinter(platform::PdfPrinterName());
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.heightTwips);
        printed.clear();
        auto window = Window();
        (window.get()->*sheet.option)->click();
        if (*sheet.customMm) window->text25->setText(sheet.customMm);
        window->text7->setText("1");
        window->Command4Click();
        ASSERT_EQ(printed.size(), 1u);
        // Page sizes are in points, and a point is 20 twips. Only the height follows the sheet
        // option; the width is the printer's.
        EXPECT_NEAR(printed[0].pages[0].size.height() * 20, sheet.heightTwips, 1e-6);
        // 210 mm is about 595.28 points; half a point of tolerance admits a width rounded to 595.
        EXPECT_NEAR(printed[0].pages[0].size.width(), 210 * 72 / 25.4, 0.5);  // the PDF printer's A4
    }
    platform::SetCurrentPrinter({});

    // The font's four flags reach the labels.
    auto window = Window();
    // Set on the window's font directly, without the dialog, so this covers the way from the
    // window to the printed table.
    window->font.italic = true;
    window->font.underline = true;
    window->font.strikethrough = true;
    window->font.bold = true;
    printed.clear();
    window->text7->setText("1");
    window->Command4Click();
    ASSERT_EQ(printed.size(), 1u);
    const QFont font = printed[0].pages[0].tables[0].font.ToQFont();
    EXPECT_TRUE(font.italic() && font.underline() && font.strikeOut() && font.bold());

    // Alignment 3 v + h: v top, bottom, middle; h left, centre, right.
    platform::PrintTable table;
    // A single cell from 100 to 300 across and from 50 to 150 down, so the expected places can be
    // worked out by hand.
    table.left = 100;
    table.top = 50;
    table.columnWidth = 200;
    table.rowHeight = 100;
    table.columns = table.rows = 1;
    table.cells[{1, 1}] = "AB\rABCD";
    const platform::LineMetrics metrics = platform::MeasureLine(table.font);
    const double wide = platform::TextWidth(table.font, "ABCD");
    const double block = 2 * metrics.height;
    // The top of the two-line block for each v: at the cell's top, ending at its bottom edge, or
    // half a block above the middle at 100. Alignment 7, for example, is v = 2 and h = 1, in the
    // middle and centred.
    const double tops[] = {50, 150 - block, 100 - block / 2};
    // The padding counts at the left and right borders; a centred line shares out the full width
    // of 200 without it.
    const double lefts[] = {100 + platform::kCellPadding, 100 + (200 - wide) / 2,
                            300 - platform::kCellPadding - wide};
    for (int alignment = 0; alignment < 9; ++alignment) {
        SCOPED_TRACE(alignment);
        table.alignment = alignment;
        const std::vector<platform::CellLine> lines = platform::CellLines(table, 1, 1);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].text, "ABCD");
        // The second line is the one measured: its baseline lies one line height and one ascent
        // below the top of the block.
        EXPECT_NEAR(lines[1].baseline, tops[alignment / 3] + metrics.height + metrics.ascent, 1e-6);
        EXPECT_NEAR(lines[1].left, lefts[alignment % 3], 1e-6);
    }
}

// Text drawn past a cell would run into the neighbouring label, so each line is checked against
// all four borders of its own cell, in a font that fits and in one that does not.
TEST_F(LabelsTest, EveryLabelsTextStaysInsideItsCell) {
    const QString town = "SAN GIOVANNI IN PERSICETO DI SOTTO E DI SOPRA";
    AddParty({.id = "00061",
              .name = "ALFA",
              .postCode = "40017",
              .town = town,
              .province = "BO",
              .address = "VIA X 1"});
    auto window = Window();  // 70 mm wide labels
    window->Option2->click();
    // One party three times fills the first row, so the left, middle and right columns are all
    // checked.
    window->text7->setText("3");
    // 54 characters, too many for a 70 mm label at 10 points, so this line has to be cut.
    const QString townLine = "40017 " + town + " BO";
    // Left, centred and right in a readable font; then a font too tall for four lines.
    const struct {
        int alignment;
        double size;
    } cases[] = {{0, 10}, {7, 10}, {8, 10}, {6, 40}};
    for (const auto& c : cases) {
        // Puts both values in one number: alignment 7 at size 10 shows as 710.
        SCOPED_TRACE(c.alignment * 100 + c.size);
        window->Combo1->setCurrentIndex(c.alignment);
        window->font.size = c.size;
        printed.clear();
        window->Command4Click();
        ASSERT_EQ(printed.size(), 1u);
        const platform::PrintTable& table = printed[0].pages[0].tables[0];
        ASSERT_EQ(table.cells.size(), 3u);
        const platform::LineMetrics metrics = platform::MeasureLine(table.font);
        for (int column = 1; column <= 3; ++column) {
            const QRectF cell = table.CellRect(1, column);
            const std::vector<platform::CellLine> lines = platform::CellLines(table, 1, column);
            ASSERT_FALSE(lines.empty());
            for (const platform::CellLine& line : lines) {
                SCOPED_TRACE(line.text.toStdString());
                EXPECT_GE(line.left, cell.left());
                EXPECT_LE(line.left + platform::TextWidth(table.font, line.text), cell.right());
                // A line reaches from its baseline less the ascent down by one line height. The
                // small tolerance is for rounding in the sums, as a block at the cell's edge
                // touches it exactly.
                EXPECT_GE(line.baseline - metrics.ascent, cell.top() - 1e-6);
                EXPECT_LE(line.baseline - metrics.ascent + metrics.height, cell.bottom() + 1e-6);
            }
            EXPECT_EQ(lines[0].text, "ALFA");
            if (c.size == 10) {
                ASSERT_EQ(lines.size(), 3u);
                // The cut must take characters from the end: what is left is the beginning of the
                // full line, whatever the alignment.
                EXPECT_TRUE(townLine.startsWith(lines[2].text)) << lines[2].text.toStdString();
                EXPECT_GT(lines[2].text.size(), 25) << "cut at the border, not before";
            } else {
                // 36 mm are about 102 points, and three lines at 40 points need more than that.
                // The name comes first and is the line that must remain.
                EXPECT_LT(lines.size(), 3u) << "the lines below the cell are left out";
            }
        }
    }
}

// The checks run in a fixed order and stop at the first that fails. Without a number nothing is
// said, even with all else missing; with one, the custom sheet's height is asked for before the
// columns and rows. The printer dialog must not appear until all of them pass.
TEST_F(LabelsTest, TheChecksBeforeAPrint) {
    struct Case {
        const char* name;
        bool custom;
        const char* columns;
        const char* rows;
        const char* number;
        const char* message;  // "" for none
    } cases[] = {
        {"no number", true, "", "", "", ""},
        {"the custom height first", true, "", "", "5",
         "Non è stato inserita l'altezza del foglio personalizzato"},
        {"the columns", false, "", "8", "5", "Non è stato inserito il numero di colonne"},
        {"the rows", false, "3", "", "5", "Non è stato inserito il numero di righe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages->shown.clear();
        printerDialogs = 0;
        auto window = Window();
        // The height field stays empty after this click, which is the missing item of the second
        // case.
        if (c.custom) window->Option11->click();
        window->text1->setText(c.columns);
        window->text2->setText(c.rows);
        window->text7->setText(c.number);
        window->Command4Click();
        EXPECT_EQ(printerDialogs, 0);
        EXPECT_TRUE(printed.empty());
        if (*c.message == 0) {
            EXPECT_TRUE(messages->shown.empty());
            continue;
        }
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_EQ(messages->shown[0].text, c.message);
        EXPECT_EQ(messages->shown[0].style, 48);
        EXPECT_EQ(messages->shown[0].title, "");
    }
    // Cancel in the printer dialog prints nothing.
    acceptPrinter = false;
    auto window = Window();
    window->text7->setText("5");
    window->Command4Click();
    // The dialog did appear this time, so the empty result comes from the Cancel and not from one
    // of the checks.
    EXPECT_EQ(printerDialogs, 1);
    EXPECT_TRUE(printed.empty());
    // A print that fails is told.
    acceptPrinter = true;
    // A target that returns false plays a printer that failed. It takes the place of the recording
    // one, so this part looks at the message and not at printed.
    platform::SetPrintTarget([](const platform::PrintDocument&, const QString&) { return false; });
    messages->shown.clear();
    // The same window prints again: a cancelled print must leave it ready for another try.
    window->Command4Click();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_TRUE(messages->shown[0].text.startsWith("Non è stato possibile stampare il documento"))
        << messages->shown[0].text.toStdString();
    EXPECT_EQ(messages->shown[0].style, 48);
}

// Guards against a limit on the number of labels or on the size of the grid: 21 customers × 999
// labels are 20979. A sheet of 99 × 99 holds 9801, so two full sheets take 19602 and 1377 are left
// for the third.
TEST_F(LabelsTest, TwentyThousandLabelsAndMore) {
    // The ids run from 00100 to 00120. The two-digit numbers in the names keep the order by name
    // the same as the order of the ids.
    for (int i = 0; i < 21; ++i)
        AddParty({.id = QString::number(100 + i).rightJustified(5, '0'),
                  .name = QStringLiteral("CLIENTE %1").arg(i, 2, 10, QLatin1Char('0'))});
    auto window = Window();
    window->text1->setText("99");
    window->text2->setText("99");
    // At 2 mm a label the 99 columns take 198 mm, 205.5 with the left margin, so the grid still
    // fits across a sheet 210 mm wide.
    window->text3->setText("2,0");
    window->text4->setText("2,0");
    window->Option2->click();
    window->text7->setText("999");
    window->Command4Click();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(window->labelTexts.size(), 20979u);
    EXPECT_EQ(LabelsPerSheet(printed[0]), (std::vector<int>{9801, 9801, 1377}));
}

// The preview shows the layout and not the job: it fills one whole sheet with the manual lines,
// whichever source is chosen and however many labels are asked for.
TEST_F(LabelsTest, ThePreviewShowsOneSheetOfManualLinesWithOutlines) {
    AddParty({.id = "00061", .name = "ALFA"});
    auto window = Window();
    window->testo[1]->setText("RIGA UNO");
    window->Option2->click();
    // Turning to this tab is what builds the preview; no button is pressed.
    window->TabPro1->setCurrentIndex(2);
    const platform::PrintDocument& document = window->VSPrinter1->Document();
    ASSERT_EQ(document.PageCount(), 1);
    ASSERT_EQ(document.pages[0].tables.size(), 1u);
    const platform::PrintTable& table = document.pages[0].tables[0];
    EXPECT_TRUE(table.borders);
    // All 24 places of the 3 × 8 grid, though no number was typed here.
    EXPECT_EQ(table.cells.size(), 24u);
    // The last cell of the sheet. It holds the manual lines and not ALFA, although the customers
    // are the chosen source.
    EXPECT_EQ(table.Text(8, 3), "RIGA UNO\r\r\r\r");
    EXPECT_EQ(table.alignment, 6);
    // Middle left: the five lines stand in the middle of the cell, at its left.
    const std::vector<platform::CellLine> lines = platform::CellLines(table, 1, 1);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NEAR(lines[0].left, table.CellRect(1, 1).left() + platform::kCellPadding, 1e-9);
    // The mean of the first and the last baseline is the baseline of the third line. It lies a
    // little off the middle of that line, hence the tolerance of 3 points.
    const double middle = (lines[0].baseline + lines[4].baseline) / 2;
    EXPECT_NEAR(middle, table.CellRect(1, 1).center().y(), 3);
    // Looking at the preview must not send a job to the printer.
    EXPECT_TRUE(printed.empty());
}

}  // namespace
