// The print preview ANTEP and the report protocol: the document a report builds, the preview's
// zoom and page controls, "&Crea PDF" read back, "&Stampa", and a report printed without the
// preview straight to the PDF printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "core/records/parameters_record.h"
#include "core/session.h"
#include "core/store/session_records.h"
#include "core/windows/main_frame.h"
#include "core/windows/message_window.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/report_printer.h"
#include "core/windows/spin_button.h"
#include "core/windows/startup.h"
#include "platform/currency.h"
#include "platform/page_counter.h"
#include "platform/print_control.h"
#include "platform/printers.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/session_records.h"
#include "support/pdf_text.h"
#include "support/qt_printers.h"

namespace {

// Thirty macron characters, the rule under the heading. It takes up a line of the page like any
// other text.
const QString kRule = QString(30, QChar(0x00AF));

// Runs reports without a printer or a user: finished documents land in `printed`, and modal
// dialogs are answered by the `otherDialogs` handler. The state behind this is global (parameters,
// print globals, current printer, print target, the shared ANTEP window), so SetUp fills it and
// TearDown puts back what would outlive a test.
class PrintPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The data folder is a temporary one, so the PDF files that reports leave under its Temp
        // folder go away with the test.
        core::gDataDir = dir.path() + "/";
        core::PrintIntoDataFolder();
        core::store::UseSessionParameters(core::ParametersRecord{});
        ChangeSessionParameters([&](core::ParametersRecord& p) {
            p.previewZoom = "80";
            p.printFontName = "Courier New";
            p.printFontSize = 10;
            p.printMarginTop = 20;
            p.printMarginLeft = 15;
            p.linesPerPage = 6;
        });
        // Derives the print globals from the session parameters, so it has to follow the changes
        // above: the top margin of 20 becomes "20mm", and the page length is read from
        // gLinesPerPage.
        core::SetPrintGlobals(core::store::SessionParameters());
        platform::SetCurrentPrinter({});
        // Takes the place of the printer: it keeps a copy of each document and reports success. It
        // captures the fixture, so it must be removed before the fixture goes.
        platform::SetPrintTarget([this](const platform::PrintDocument& document, const QString&) {
            printed.push_back(document);
            return true;
        });
        // Called for a dialog while the code that opened it is still waiting. It can be entered
        // again: `onPreview` may click the PDF button, whose save dialog then arrives here as the
        // second kind.
        messages.otherDialogs = [this](QDialog& dialog) {
            if (auto* preview = qobject_cast<core::ANTEP*>(&dialog)) {
                ++previews;
                if (onPreview) onPreview(*preview);
            } else if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
                EXPECT_EQ(files->windowTitle(), "Salva");
                EXPECT_EQ(files->labelText(QFileDialog::FileName), "Nome file:");
                EXPECT_EQ(files->labelText(QFileDialog::Accept), "&Salva");
                EXPECT_EQ(files->labelText(QFileDialog::Reject), "&Annulla");
                // Read before selectFile, because selecting a full path moves the dialog to that
                // file's folder and the folder it opened in would be lost.
                saveFolder = files->directory().absolutePath();
                files->selectFile(pdfFile);
                dialog.accept();  // QFileDialog::accept, as the Save button does
            }
        };
    }

    void TearDown() override {
        // The preview window is shared by all reports, so one left loaded would carry its zoom and
        // document into the next test.
        core::UnloadAntep();
        platform::SetPrintTarget(nullptr);
        platform::SetCurrentPrinter({});
        core::gDataDir.clear();
    }

    // A register of `rows` invoices under a two-line heading that carries the page number, in
    // bold; a page ends before the line that would pass the lines per page.
    void PrintRegister(bool preview, int rows) {
        // BeginPrint hands out the control that the sink and the page counter write to, and
        // EndPrint completes the job. With `preview` set, the preview has been shown and answered
        // by the time this method returns.
        platform::PrintControl& control = core::BeginPrint(preview);
        platform::PrintControlSink sink(control);
        platform::PageCounter pages(
            sink, {.rule = {},
                   .linesPerPage = core::gLinesPerPage,
                   .heading = [&control](platform::PageCounter& r) {
                       // Bold is switched on for the title line alone. Without the switch back,
                       // the rule and the invoices would be bold too.
                       control.SetFontBold(true);
                       r.Line("Registro IVA vendite Pag. " + QString::number(r.page()));
                       control.SetFontBold(false);
                       r.Line(kRule);
                   }});
        for (int i = 1; i <= rows; ++i) {
            // Checked before the line is written. With six lines a page, the heading takes two and
            // four invoices fill the rest, so invoice 5 finds the count at 6 and opens page 2.
            if (pages.count() >= core::gLinesPerPage) pages.NewPage();
            pages.Line(QString("Fattura %1").arg(i));
        }
        core::EndPrint(core::ReportWatch());
    }

    // The pages PrintRegister writes with six lines a page: heading and four invoices.
    static std::vector<QStringList> ExpectedPages(int rows) {
        // Works out the pages independently of the page counter. Invoices 1, 5 and 9 start a page,
        // so ten rows give pages of four, four and two invoices. The four is six lines less the
        // two of the heading, and must change if the fixture's lines per page do.
        std::vector<QStringList> pages;
        for (int i = 1; i <= rows; ++i) {
            if ((i - 1) % 4 == 0) {
                pages.push_back(
                    {QString("Registro IVA vendite Pag. %1").arg(pages.size() + 1), kRule});
            }
            pages.back() << QString("Fattura %1").arg(i);
        }
        return pages;
    }

    // The PDF's pages as lists of their non-empty lines, blanks simplified.
    static std::vector<QStringList> PdfLines(const QString& file) {
        std::vector<QStringList> pages;
        for (const QString& page : testsupport::PdfPages(file)) {
            QStringList lines;
            for (const QString& line : testsupport::PageLines(page)) {
                // Text read back from a PDF can differ in blanks and empty lines, so both are
                // evened out before it is compared with the expected lines.
                if (!line.trimmed().isEmpty()) lines << line.simplified();
            }
            pages.push_back(lines);
        }
        return pages;
    }

    static std::vector<QStringList> DocumentLines(const platform::PrintDocument& document) {
        std::vector<QStringList> pages;
        // Unlike PdfLines, this keeps blanks and empty lines exactly as the document holds them.
        for (const platform::PrintPage& page : document.pages) pages.push_back(page.Texts());
        return pages;
    }

    QTemporaryDir dir;
    // A fallback outside the test's folder; tests that save a PDF set their own path before they
    // print.
    QString pdfFile = QDir(QDir::tempPath()).filePath("unused.pdf");
    MessageRecorder messages;
    // What a test does inside the open preview. It has to close the window itself; when unset, the
    // preview is only counted.
    std::function<void(core::ANTEP&)> onPreview;
    QString saveFolder;  // where the PDF save dialog opened
    int previews = 0;
    std::vector<platform::PrintDocument> printed;
};

TEST_F(PrintPreviewTest, AReportRepeatsItsHeadingOnANewPagePastTheLinesPerPage) {
    PrintRegister(false, 10);

    ASSERT_EQ(printed.size(), 1u);
    const platform::PrintDocument& document = printed[0];
    EXPECT_EQ(core::gPrintMarginTop, "20mm");
    EXPECT_EQ(DocumentLines(document), ExpectedPages(10));
    for (const platform::PrintPage& page : document.pages) {
        EXPECT_TRUE(page.lines[0].font.bold);
        EXPECT_FALSE(page.lines[1].font.bold);
        // The first invoice line: it has the font of the parameters and is not bold, so the
        // heading's bold did not carry over.
        EXPECT_EQ(page.lines[2].font, (platform::TextFont{"Courier New", 10, false}));
        // Margins are set in millimetres and lines placed in points: 20 mm is about 56.7 points
        // and 15 mm about 42.5.
        EXPECT_NEAR(page.lines[0].top, 20 * platform::kPointsPerMm, 1e-6);
        EXPECT_NEAR(page.lines[0].left, 15 * platform::kPointsPerMm, 1e-6);
    }
    EXPECT_EQ(previews, 0);
}

TEST_F(PrintPreviewTest, CreaPdfWritesTheLinesInOrderOnTheirPages) {
    pdfFile = dir.filePath("registro");  // the dialog adds the extension
    onPreview = [](core::ANTEP& preview) {
        EXPECT_EQ(preview.Label5->text(), "1/3");
        // Commad5 saves the PDF and leaves the preview open, so command3 is still needed to close
        // it; that one prints nothing.
        preview.Commad5->click();
        preview.command3->click();
    };
    PrintRegister(true, 10);

    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(printed.empty());
    // A report that was previewed unloads the window when it ends, unlike one printed directly,
    // which leaves it loaded but hidden.
    EXPECT_FALSE(core::AntepLoaded());
    EXPECT_EQ(PdfLines(dir.filePath("registro.pdf")), ExpectedPages(10));
    // The dialog opens in the user's documents (or home) folder, never the working folder,
    // and the save says where the file went.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_TRUE(saveFolder == QDir(documents).absolutePath() ||
                saveFolder == QDir::home().absolutePath())
        << saveFolder.toStdString();
    EXPECT_EQ(saveFolder, QDir(core::PdfSaveFolder()).absolutePath());
    EXPECT_EQ(messages.texts(),
              std::vector<QString>{"Il documento è stato salvato nel file " +
                                   QDir::toNativeSeparators(dir.filePath("registro.pdf")) + "."});
}

TEST_F(PrintPreviewTest, CreaPdfThenStampaSavesAndPrintsTheSameDocument) {
    pdfFile = dir.filePath("copia.pdf");
    int result = -1;
    onPreview = [&](core::ANTEP& preview) {
        preview.Commad5->click();
        preview.command1->click();
        // Read inside the callback, because the preview is unloaded before PrintRegister returns.
        // The starting value of -1 is neither Accepted nor Rejected, so a callback that never ran
        // would show.
        result = preview.result();
    };
    PrintRegister(true, 7);

    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(DocumentLines(printed[0]), ExpectedPages(7));
    // Seven rows give two pages, four invoices and then three. Comparing the file with the printed
    // document shows that saving did not change what is printed afterwards.
    EXPECT_EQ(PdfLines(pdfFile), DocumentLines(printed[0]));
    EXPECT_FALSE(core::AntepLoaded());
}

TEST_F(PrintPreviewTest, TheZoomStepsByFiveFromThePreviewZoomParameter) {
    onPreview = [](core::ANTEP& preview) {
        EXPECT_EQ(preview.Label3->text(), "80");
        // Four steps down from 80 give 60, and the one step up below gives 65.
        for (int i = 0; i < 4; ++i) preview.Spin2->downButton()->click();
        EXPECT_EQ(preview.Label3->text(), "60");
        EXPECT_EQ(preview.VSPrinter->Zoom(), 60);
        preview.Spin2->upButton()->click();
        EXPECT_EQ(preview.Label3->text(), "65");
        preview.command3->click();
    };
    PrintRegister(true, 3);
    EXPECT_EQ(previews, 1);

    // Numbers are taken as they are, while an empty parameter and one that is not a number both
    // fall back to 80.
    const std::pair<const char*, const char*> zooms[] = {
        {"150", "150"}, {"40", "40"}, {"", "80"}, {"cento", "80"}};
    for (const auto& [parameter, shown] : zooms) {
        ChangeSessionParameters([&](core::ParametersRecord& p) { p.previewZoom = parameter; });
        // The zoom parameter is read when the window is built, so the old window is dropped and
        // the next Antep() call makes a new one.
        core::UnloadAntep();
        EXPECT_EQ(core::Antep().Label3->text(), shown) << parameter;
    }
}

TEST_F(PrintPreviewTest, TheLastPageButtonShowsTheLastPageOfAThreePageDocument) {
    onPreview = [](core::ANTEP& preview) {
        EXPECT_EQ(preview.Label5->text(), "1/3");
        // Spin3 jumps while Spin moves one page at a time. Twelve invoices fill exactly three
        // pages, so the jump goes from 1 to 3 with no empty fourth page. The page shown, the value
        // of Spin and Label1 have to stay in step whichever button moved them.
        preview.Spin3->upButton()->click();
        EXPECT_EQ(preview.VSPrinter->PreviewPage(), 3);
        EXPECT_EQ(preview.Spin->value(), 3);
        EXPECT_EQ(preview.Label1->text(), "3");
        preview.Spin->downButton()->click();
        EXPECT_EQ(preview.VSPrinter->PreviewPage(), 2);
        EXPECT_EQ(preview.Label1->text(), "2");
        preview.Spin3->downButton()->click();
        EXPECT_EQ(preview.VSPrinter->PreviewPage(), 1);
        EXPECT_EQ(preview.Label1->text(), "1");
        preview.command3->click();
    };
    PrintRegister(true, 12);
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(printed.empty());
}

TEST_F(PrintPreviewTest, EnterPrintsAndClosesEscClosesWithoutPrinting) {
    const struct {
        Qt::Key key;
        int result;
        std::size_t prints;
    } cases[] = {{Qt::Key_Return, QDialog::Accepted, 1}, {Qt::Key_Escape, QDialog::Rejected, 0}};
    for (const auto& c : cases) {
        // The fixture's list lasts through the loop, so it is emptied to let each row count its
        // own prints.
        printed.clear();
        int result = -1;
        onPreview = [&](core::ANTEP& preview) {
            // Makes sure the window is visible first, so that finding it hidden after the key
            // proves the key closed it.
            preview.show();
            QTest::keyClick(&preview, c.key);
            result = preview.result();
            EXPECT_FALSE(preview.isVisible());
        };
        PrintRegister(true, 3);
        EXPECT_EQ(result, c.result) << c.key;
        EXPECT_EQ(printed.size(), c.prints) << c.key;
    }
}

TEST_F(PrintPreviewTest, AWindowMadeTooSmallLeavesTheDocumentAsItWas) {
    core::ANTEP& preview = core::Antep();
    preview.show();
    preview.resize(1200, 800);
    const QRect place = preview.VSPrinter->geometry();
    // The document area keeps its top offset as the margin below and to the right as well: the
    // height is 800 less twice the top, the width 1200 less the left and the top.
    EXPECT_EQ(place.height(), 800 - 2 * place.top());
    EXPECT_EQ(place.width(), 1200 - place.left() - place.top());
    // The same sums on a side of 10 would leave no useful area, so the last good place is expected
    // to stay.
    preview.resize(10, 10);
    EXPECT_EQ(preview.VSPrinter->geometry(), place);
}

TEST_F(PrintPreviewTest, WithoutThePreviewTheReportGoesToThePdfPrinterAndSaysWhere) {
    platform::SetPrintTarget(nullptr);
    platform::SetCurrentPrinter(platform::PdfPrinterName());
    PrintRegister(false, 10);

    EXPECT_EQ(previews, 0);
    EXPECT_TRUE(core::AntepLoaded());
    EXPECT_FALSE(core::Antep().isVisible());
    // The report chooses the file name, so the test lists the folder and expects exactly one PDF
    // there.
    const QStringList files = QDir(dir.filePath("Temp")).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString file = dir.filePath("Temp/" + files[0]);
    EXPECT_EQ(PdfLines(file), ExpectedPages(10));
    // The only message tells where the document went.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Il documento è stato salvato nel file " + file + ".");
    EXPECT_EQ(messages.shown[0].style, core::kStyleInformation);
}

TEST_F(PrintPreviewTest, TheJobCarriesTheTitleOfTheWindowThatPrints) {
    EXPECT_EQ(core::PrintJobTitle(), "Vemla");  // no window prints
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    core::mainframe::Set(&main);
    auto* report = new QWidget;
    report->setWindowTitle("Stampa registro iva vendite");
    area->addSubWindow(report);
    report->show();
    // The title is taken from the active window of the MDI area, so the report is made active
    // explicitly and not left to the order of events.
    area->setActiveSubWindow(area->subWindowList().front());
    core::BeginPrint(false);
    EXPECT_EQ(core::Antep().VSPrinter->JobTitle(), "Vemla - Stampa registro iva vendite");
    // This job is begun but never ended, so the wait cursor is taken back by hand.
    QApplication::restoreOverrideCursor();
    // `main` is a local, so the global pointer to it is cleared before it is destroyed.
    core::mainframe::Set(nullptr);
}

TEST_F(PrintPreviewTest, ThePreviewSaysWhenLinesWiderThanTheSheetWereTurnedOrBroken) {
    const std::pair<int, const char*> cases[] = {
        {90, ""},
        {159, "Righe più larghe del foglio verticale: pagine stampate in orizzontale."},
        {263,
         "Righe più larghe del foglio, anche in orizzontale: ognuna continua a capo sulla "
         "riga seguente."},
    };
    for (const auto& [width, note] : cases) {
        SCOPED_TRACE(width);
        // The first row expects an empty note, so the start value is a text no row expects;
        // otherwise a preview that never opened would pass.
        QString shown = "?";
        onPreview = [&](core::ANTEP& preview) {
            shown = preview.fitNote->text();
            // Asks whether the note would show if the preview did, and it holds for the empty note
            // too: the label stays in place and only its text changes.
            EXPECT_TRUE(preview.fitNote->isVisibleTo(&preview));
            preview.command3->click();
        };
        // Writes one long line straight to the control, without the page counter, so its width
        // alone decides the layout.
        core::BeginPrint(true).AddText(QString(width, 'X'));
        core::EndPrint(core::ReportWatch());
        EXPECT_EQ(shown, QString::fromUtf8(note));
    }
}

TEST_F(PrintPreviewTest, TheWidestReportLineFitsAPortraitPageWithTheInstalledParameters) {
    // Replaces the margins and font of the fixture with the default ones, since it is those the
    // widest line has to fit.
    core::SetPrintGlobals(core::DefaultParametersRecord());
    core::BeginPrint(false).AddText(QString(95, 'X'));  // the chart's heading: 95 characters
    core::EndPrint(core::ReportWatch());
    ASSERT_FALSE(printed.empty());
    const platform::PrintPage& page = printed.back().pages.front();
    const platform::PrintLine& line = page.lines.front();
    QImage device(1, 1, QImage::Format_RGB32);  // 72 dpi: one pixel is one point
    // 72 dots an inch is 72 / 0.0254, about 2835 dots a metre. It is set before the font is
    // measured, so the width comes out in points and can be compared with the page size.
    device.setDotsPerMeterX(qRound(72 / 0.0254));
    device.setDotsPerMeterY(qRound(72 / 0.0254));
    const double width =
        QFontMetricsF(line.font.ToQFont(), &device).horizontalAdvance(page.Text(line).toString());
    // A page turned to landscape would also hold the line, so the portrait shape is checked before
    // the width.
    EXPECT_LT(page.size.width(), page.size.height());  // portrait
    EXPECT_LE(line.left + width, page.size.width());
}

}  // namespace
