// The renderers and the printers: a PDF read back as text, the preview image, the PDF
// printer's files, the printer font list, and the print control's operations.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QProcess>
#include <QTemporaryDir>

#include "core/report_watch.h"
#include "platform/font_faces.h"
#include "platform/print_control.h"
#include "platform/print_render.h"
#include "platform/printers.h"
#include "support/pdf_text.h"
#include "support/qt_printers.h"

namespace printing {
namespace {

const QString kRule = QString(40, QChar(0x00AF));  // the rule lines of the reports

// Builds the document the PDF, preview and printer tests share. A change to the builder's font
// acts on the lines added after it, so bold is set before the third line and cleared before
// "Pagina due". The document is taken only after End.
platform::PrintDocument TwoPageDocument() {
    platform::DocumentBuilder builder;
    builder.Start();
    builder.AddLine("Società Alfa S.r.l. - perché no");
    builder.AddLine(kRule);
    builder.font().bold = true;
    builder.AddLine("Pagina uno, in grassetto");
    builder.NewPage();
    builder.font().bold = false;
    builder.AddLine("Pagina due");
    builder.AddRichText("<p>Nota in <b>rich text</b></p>");
    builder.End();
    return builder.document();
}

TEST(PdfRendererTest, APdfReadBackShowsTheLinesInOrderOnTheirPages) {
    QTemporaryDir dir;
    const QString file = dir.filePath("documento.pdf");
    ASSERT_TRUE(platform::WritePdf(TwoPageDocument(), file));

    const QStringList pages = testsupport::PdfPages(file);
    ASSERT_EQ(pages.size(), 2);
    // QStringList::value answers an empty string past the end, so a page with fewer than three
    // lines fails the comparison below instead of stopping the run on a bad index.
    const QStringList first = testsupport::PageLines(pages[0]);
    const QStringList texts = {first.value(0).trimmed(), first.value(1).trimmed(),
                               first.value(2).trimmed()};
    EXPECT_EQ(texts, QStringList({"Società Alfa S.r.l. - perché no", kRule,
                                  "Pagina uno, in grassetto"}));
    // The second page is searched as one text rather than line by line, so the check holds
    // wherever the rich text is placed, as long as its words stay joined across the change to
    // bold.
    EXPECT_TRUE(pages[1].contains("Pagina due"));
    EXPECT_TRUE(pages[1].contains("Nota in rich text"));
    EXPECT_FALSE(pages[0].contains("Pagina due"));
}

TEST(PdfRendererTest, AnEmptyDocumentWritesNoFile) {
    QTemporaryDir dir;
    EXPECT_FALSE(platform::WritePdf(platform::PrintDocument{}, dir.filePath("vuoto.pdf")));
    EXPECT_FALSE(QFile::exists(dir.filePath("vuoto.pdf")));
}

TEST(PreviewRendererTest, ThePageImageHasThePaperSizeAtTheZoomAndShowsTheText) {
    const platform::PrintDocument document = TwoPageDocument();
    const QImage full = platform::RenderPageImage(document.pages[0], 100, 96);
    // A4 is 210 × 297 mm: 210 / 25.4 × 96 = 793.7 and 297 / 25.4 × 96 = 1122.5 pixels. The
    // tolerance of one pixel leaves the rounding to the renderer. At half zoom the width is 396.9.
    EXPECT_NEAR(full.width(), 794, 1);  // A4 at 96 dpi
    EXPECT_NEAR(full.height(), 1123, 1);
    const QImage half = platform::RenderPageImage(document.pages[0], 50, 96);
    EXPECT_NEAR(half.width(), 397, 1);

    // The first line stands at the margins: ink right of the left margin, none left of it.
    const platform::PrintLine& line = document.pages[0].lines[0];
    // Lines are placed in points, 72 to the inch, and the image has 96 pixels to the inch, so each
    // coordinate grows by 4/3: 30 points become pixel 40.
    const int top = qRound(line.top * 96 / 72);
    const int baseline = qRound(line.baseline * 96 / 72);
    const int left = qRound(line.left * 96 / 72);
    // Looks for a dark pixel in the columns from x0 up to but not including x1, over the rows from
    // the line's top to its baseline. The threshold of 128 passes over the faint edges that
    // smoothing leaves around the glyphs.
    auto inkIn = [&](int x0, int x1) {
        for (int y = top; y <= baseline; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (qGray(full.pixel(x, y)) < 128) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(inkIn(left, left + 200));
    // Stops two pixels short of the margin, so that rounding or a smoothed edge of the first
    // letter is not taken for text outside it.
    EXPECT_FALSE(inkIn(0, left - 2));
}

TEST(PrintFontTest, ThePrintFontsAreListedAndHaveTheRuleGlyph) {
    const QStringList families = platform::PrinterFontFamilies();
    EXPECT_TRUE(families.contains("Courier New"));
    EXPECT_TRUE(families.contains("Arial"));
    const QFont courier = platform::TextFont{"Courier New", 10, false}.ToQFont();
    EXPECT_TRUE(QFontMetricsF(courier).inFont(QChar(0x00AF)));
    // QFontInfo describes the font actually matched, not the one requested, so a proportional
    // substitute for Courier New would fail here.
    EXPECT_TRUE(QFontInfo(courier).fixedPitch());
    EXPECT_FALSE(families.contains("Vemla-no-such-font"));
}

// The printer font list tells a family Qt does not list by fontconfig's answer alone: it is the
// family Qt itself resolves a font of that name to, for a name fontconfig maps to a face of its
// own, for an installed family and for a name nothing is installed under.
TEST(PrintFontTest, AFamilyResolvesAsQtResolvesIt) {
    for (const char* family : {"Courier New", "Arial", "DejaVu Sans", "Vemla-no-such-font"}) {
        SCOPED_TRACE(family);
        QFont font{QString::fromLatin1(family)};
        font.setStyleStrategy(QFont::NoFontMerging);
        const QString resolved = platform::ResolvedFamily(QString::fromLatin1(family));
        // Checked on its own because two empty names would satisfy the comparison that follows.
        EXPECT_FALSE(resolved.isEmpty());
        EXPECT_EQ(resolved, QFontInfo(font).family());
    }
}

// Points the PDF printer at a folder inside a temporary directory of each test. The printer
// settings are set through free functions and outlast the fixture, so they have to be put back
// after each test.
class PrintersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        platform::SetPdfPrinterFolder([this] { return dir.filePath("Temp"); });
    }
    // Runs before the members are destroyed. The folder and target callbacks capture the fixture,
    // so they must be dropped here, while the object they point to still exists.
    void TearDown() override {
        platform::SetPdfPrinterFolder(nullptr);
        platform::SetPrintTarget(nullptr);
        platform::SetCurrentPrinter({});
    }

    // Gives bare file names sorted by name, and an empty list while the folder does not exist.
    QStringList PdfFiles() const {
        return QDir(dir.filePath("Temp")).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    }

    QTemporaryDir dir;
};

TEST_F(PrintersTest, ThePdfPrinterAlwaysExists) {
    const QStringList names = platform::PrinterNames();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.back(), platform::PdfPrinterName());
    EXPECT_TRUE(names.contains(platform::CurrentPrinter()));
    // Choosing a name that no printer has must still leave a current printer taken from the list.
    platform::SetCurrentPrinter("Stampante che non c'è");
    EXPECT_TRUE(names.contains(platform::CurrentPrinter()));
}

TEST_F(PrintersTest, ThePdfPrinterWritesANewFileEachTimeAndNeverOverwrites) {
    const platform::PrintOutcome firstPrint =
        platform::SendToPrinter(TwoPageDocument(), platform::PdfPrinterName());
    ASSERT_TRUE(firstPrint.printed);
    const QString firstFile = firstPrint.writtenFile;
    QFile first(firstFile);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    // The bytes are kept to be compared after the second print: an equal file count alone would
    // not show that the first file was left untouched.
    const QByteArray firstBytes = first.readAll();
    first.close();

    const platform::PrintOutcome secondPrint =
        platform::SendToPrinter(TwoPageDocument(), platform::PdfPrinterName());
    ASSERT_TRUE(secondPrint.printed);
    const QString secondFile = secondPrint.writtenFile;
    EXPECT_TRUE(secondPrint.missingPrinter.isEmpty());
    EXPECT_NE(firstFile, secondFile);
    EXPECT_EQ(PdfFiles().size(), 2);
    // Opening the file again starts the reading from its beginning and takes what is on disk now.
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), firstBytes);
    // For a file, absolutePath is the folder that holds it; for a QDir it is the folder itself, so
    // the two sides are comparable.
    EXPECT_EQ(QFileInfo(secondFile).absolutePath(), QDir(dir.filePath("Temp")).absolutePath());
    EXPECT_EQ(testsupport::PdfPages(secondFile).size(), 2);
}

TEST_F(PrintersTest, AFolderThatCannotBeWrittenIsAFailedPrint) {
    // An ordinary file under the folder's name blocks the folder whatever rights the user running
    // the tests has, which removing write permission would not do for root.
    QFile blocker(dir.filePath("Temp"));  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(platform::SendToPrinter(TwoPageDocument(), platform::PdfPrinterName()).printed);
    const platform::PrintOutcome gone =
        platform::SendToPrinter(TwoPageDocument(), "Stampante che non c'è");
    EXPECT_FALSE(gone.printed);
    EXPECT_EQ(gone.missingPrinter, "Stampante che non c'è");
    EXPECT_TRUE(gone.writtenFile.isEmpty());
}

// Replaces the real printer with a target that records each document and printer name and reports
// success. The base fixture's TearDown removes the target before these lists are destroyed.
class PrintControlTest : public PrintersTest {
protected:
    void SetUp() override {
        PrintersTest::SetUp();
        platform::SetPrintTarget(
            [this](const platform::PrintDocument& document, const QString& printer) {
                printed.push_back(document);
                printers << printer;
                return true;
            });
    }

    // Leaves the document open, so each test decides when it ends. StartDoc already provides the
    // first page, so NewPage is called only from the second on; calling it for the first too would
    // give one page too many.
    void WriteReport(int pages) {
        control.StartDoc();
        for (int page = 1; page <= pages; ++page) {
            if (page > 1) control.NewPage();
            control.AddText(QString("Pagina %1").arg(page));
        }
    }

    platform::PrintControl control;
    std::vector<platform::PrintDocument> printed;
    QStringList printers;
};

TEST_F(PrintControlTest, WithoutThePreviewTheDocumentGoesToThePrinterWhenItEnds) {
    control.SetPreview(false);
    WriteReport(2);
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(core::ReportWatch().EndDocument(control));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].PageCount(), 2);
    EXPECT_EQ(printers, QStringList({platform::CurrentPrinter()}));
}

TEST_F(PrintControlTest, InPreviewModeTheDocumentIsHeldUntilPrinted) {
    control.SetPreview(true);
    int changes = 0;
    // Connected before the report is written so that the start is counted too. The three AddText
    // calls and the refused PrintDoc add nothing to the count.
    QObject::connect(&control, &platform::PrintControl::documentChanged, [&] { ++changes; });
    WriteReport(3);
    EXPECT_FALSE(control.PrintDoc());  // a document that did not end is not printed
    core::ReportWatch().EndDocument(control);
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(changes, 4);  // start, two new pages, end
    EXPECT_EQ(control.PageCount(), 3);
    EXPECT_TRUE(control.PrintDoc());
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].pages[2].Texts(), QStringList({"Pagina 3"}));
}

TEST_F(PrintControlTest, PageSetUpAndFontReachTheDocument) {
    control.SetMarginTop("30mm");
    control.SetMarginLeft("25mm");
    // A margin that cannot be read as a length is ignored and the earlier 25mm stays, as the check
    // on MarginLeft shows.
    control.SetMarginLeft("non valido");
    control.SetOrientation(1);
    control.StartDoc();
    control.SetFontName("Arial");
    control.SetFontSize(12);
    control.SetFontBold(true);
    control.AddText("Intestazione");
    const platform::PrintPage& page = control.Document().pages[0];
    EXPECT_EQ(control.MarginLeft(), "25mm");
    EXPECT_EQ(page.orientation, QPageLayout::Landscape);
    // Margins are given in millimetres and lines are placed in points: 30 mm are 30 × 72 / 25.4,
    // about 85.04 points.
    EXPECT_NEAR(page.lines[0].top, 30 * platform::kPointsPerMm, 1e-6);
    EXPECT_NEAR(page.lines[0].left, 25 * platform::kPointsPerMm, 1e-6);
    EXPECT_EQ(page.lines[0].font, (platform::TextFont{"Arial", 12, true}));
}

TEST_F(PrintControlTest, ZoomAndPageShownKeepToTheirLimits) {
    control.SetPreview(true);
    WriteReport(3);
    core::ReportWatch().EndDocument(control);
    control.SetZoom(80);
    EXPECT_EQ(control.Zoom(), 80);
    control.SetZoom(1);
    EXPECT_EQ(control.Zoom(), platform::PrintControl::kMinZoom);
    control.SetZoom(10000);
    EXPECT_EQ(control.Zoom(), platform::PrintControl::kMaxZoom);
    control.SetPreviewPage(3);
    EXPECT_EQ(control.PreviewPage(), 3);
    // With three pages, a request for page 9 shows the last one and a request for page 0 the
    // first; neither is refused.
    control.SetPreviewPage(9);
    EXPECT_EQ(control.PreviewPage(), 3);
    control.SetPreviewPage(0);
    EXPECT_EQ(control.PreviewPage(), 1);
}

TEST_F(PrintControlTest, ThePrinterDialogChangesThePrinterOnlyWhenConfirmed) {
    platform::SetCurrentPrinter({});
    const QString before = platform::CurrentPrinter();
    QStringList offered;
    // The runner stands in for the dialog's modal loop, so no one has to answer it. It picks a
    // printer and then rejects, which shows that picking from the list alone does not change the
    // current printer.
    control.SetModalRunner([&](QDialog& dialog) {
        auto* list = dialog.findChild<QComboBox*>("printerList");
        for (int i = 0; i < list->count(); ++i) offered << list->itemText(i);
        list->setCurrentText(platform::PdfPrinterName());
        dialog.reject();
        return dialog.result();
    });
    EXPECT_FALSE(control.PrinterDialog());
    EXPECT_EQ(platform::CurrentPrinter(), before);
    EXPECT_EQ(offered, platform::PrinterNames());

    control.SetModalRunner([&](QDialog& dialog) {
        dialog.findChild<QComboBox*>("printerList")->setCurrentText(platform::PdfPrinterName());
        dialog.accept();
        return dialog.result();
    });
    EXPECT_TRUE(control.PrinterDialog());
    EXPECT_EQ(platform::CurrentPrinter(), platform::PdfPrinterName());
}

}  // namespace
}  // namespace printing

namespace printing {
namespace {

// The lines `pdfimages -list` prints for the file's images (after its two heading lines).
QStringList PdfImages(const QString& fileName) {
    QProcess process;
    process.start("pdfimages", {"-list", fileName});
    // Waits without a time limit. It answers false when the tool could not be started, and the
    // empty list then fails the caller's count.
    if (!process.waitForFinished(-1)) return {};
    QStringList lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n');
    // The output ends with a newline, so the split leaves an empty last entry that would count as
    // an image. With two images, the four lines left lose their two headings and give 2.
    lines.removeAll(QString());
    return lines.mid(2);
}

TEST(PicturePrintTest, APictureStandsWhereAskedAtTheSizeOfItsResolutionOnEveryRenderer) {
    QImage scan(157, 196, QImage::Format_RGB888);  // 80 × 100 mm at 50 dpi
    scan.fill(Qt::blue);
    // Resolution is stored as whole dots per metre: 50 / 0.0254 = 1968.5 is rounded to 1969, or
    // 50.01 dpi. The width becomes 226.02 points instead of 226.08, hence the tolerance of 0.1
    // below.
    scan.setDotsPerMeterX(qRound(50 / 0.0254));
    scan.setDotsPerMeterY(qRound(50 / 0.0254));
    QImage plain(96, 48, QImage::Format_RGB888);  // Qt's own resolution: 96 dpi
    plain.fill(Qt::red);

    platform::PrintControl control;
    control.SetPreview(true);
    control.StartDoc();
    // Positions are in twentieths of a point: 50 gives 2.5 points, 1440 gives 72 and 720 gives 36.
    control.DrawPicture(scan, 50, 50);
    control.NewPage();
    control.DrawPicture(plain, 1440, 720);
    core::ReportWatch().EndDocument(control);
    const platform::PrintDocument& document = control.Document();
    ASSERT_EQ(document.PageCount(), 2);
    ASSERT_EQ(document.pages[0].pictures.size(), 1u);
    const platform::PrintPicture& picture = document.pages[0].pictures[0];
    EXPECT_DOUBLE_EQ(picture.left, 2.5);
    EXPECT_DOUBLE_EQ(picture.top, 2.5);
    EXPECT_NEAR(picture.width, 157 * 72 / 50.0, 0.1);
    EXPECT_NEAR(picture.height, 196 * 72 / 50.0, 0.1);
    // The number of pictures on this page is not asserted first, so at() is used: it throws on an
    // empty vector, where the plain index would be undefined.
    const platform::PrintPicture& second = document.pages[1].pictures.at(0);
    EXPECT_DOUBLE_EQ(second.left, 72);
    EXPECT_DOUBLE_EQ(second.top, 36);
    EXPECT_NEAR(second.width, 72, 0.05);
    EXPECT_NEAR(second.height, 36, 0.05);

    // The preview at 100 % on a 72 dpi screen: one pixel per point.
    const QImage preview = platform::RenderPageImage(document.pages[0], 100, 72);
    EXPECT_EQ(preview.pixel(10, 10), qRgb(0, 0, 255));
    // The picture ends near 2.5 + 226.02 = 228.5, so the pixel probed is column 231, just past its
    // right edge, where the paper must still be white.
    EXPECT_EQ(preview.pixel(int(2.5 + picture.width) + 3, 10), qRgb(255, 255, 255));

    QTemporaryDir dir;
    const QString file = dir.filePath("immagine.pdf");
    ASSERT_TRUE(platform::WritePdf(document, file));
    EXPECT_EQ(PdfImages(file).size(), 2);
}

}  // namespace
}  // namespace printing
