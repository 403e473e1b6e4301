// The viewer SCANN1: finding a document's pages, paging, the messages of a missing or
// unreadable file, "Ap&ri", zoom, and the print of the file shown.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <functional>

#include "core/records/parameters_record.h"
#include "core/session.h"
#include "core/windows/message_window.h"
#include "core/windows/spin_button.h"
#include "core/windows/startup.h"
#include "image_fixture.h"
#include "organiser/windows/image_view.h"
#include "organiser/windows/image_viewer_window.h"
#include "platform/number_edit.h"
#include "platform/print_control.h"
#include "platform/printers.h"
#include "support/fixtures/session_records.h"
#include "support/qt_printers.h"

namespace {

using namespace organiser;

class Scann1Test : public ImageWindowsTest {
protected:
    // Works the window as a user does: the side and the number must be set before Command2, which
    // starts the search from them. Sales look for names with "V", purchases for names with "A".
    static void Find(SCANN1& window, bool sales, int number) {
        (sales ? window.Option2 : window.Option1)->setChecked(true);
        window.text3->setValue(number);
        window.Command2->click();
    }
};

TEST_F(Scann1Test, FindsTheDocumentsPagesAndPagesThroughThem) {
    struct Case {
        const char* title;
        double format;
        QList<int> pages;      // the page files present (0: the single page)
        QString label;         // "1/N" after the find; "" when nothing is found
        QSize shown;           // the picture shown
    };
    // The count runs up from page 1 and ends at the first missing number, so files 1, 2 and 4 give
    // "1/2". A file numbered 0 wins over page 1 and makes a document of one page. Widths are 100
    // plus the page number, so a picture 101 wide is page 1 and one 100 wide is page 0.
    const Case cases[] = {
        {"three pages", 3, {1, 2, 3}, "1/3", {101, 50}},
        {"a gap after page 2", 1, {1, 2, 4}, "1/2", {101, 50}},
        {"single page and page 1", 1, {0, 1}, "1/1", {100, 50}},
        {"bmp pages", 2, {1, 2}, "1/2", {101, 50}},
        {"none", 1, {}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A folder for each case keeps the pages of the case before out of the search, as all
        // cases use document 1234.
        QTemporaryDir own;
        ChangeSessionParameters([&](core::ParametersRecord& p) {
            p.imageFolder = own.path();
            p.imageFormat = c.format;
        });
        // The files take the extension of the case's own format, the one the session is set to:
        // page 2 in format 3 becomes "2009AB-V-001234-2.tif".
        const QString extension = ImageExtension(c.format);
        for (int page : c.pages)
            ASSERT_TRUE(Page(100 + page, 50).save(own.filePath(
                QString("2009AB-V-001234-%1%2").arg(page).arg(extension))));
        messages->shown.clear();
        SCANN1 window;
        Find(window, true, 1234);
        // With no page found the user is told, the label stays at "1/1" and the view holds no
        // picture, so there is nothing to page through.
        if (c.label.isEmpty()) {
            EXPECT_EQ(messages->texts(), std::vector<QString>{
                                             "Il file non risulta registrato. Verificare il percorso."});
            EXPECT_EQ(window.Label1->text(), "1/1");
            EXPECT_FALSE(window.Lead1->hasImage());
            continue;
        }
        EXPECT_TRUE(messages->shown.empty());
        EXPECT_EQ(window.Label1->text(), c.label);
        EXPECT_EQ(window.Lead1->image().size(), c.shown);
        EXPECT_EQ(window.Image1().size(), c.shown);
        if (window.pageCount() > 1) {
            window.Spin2->upButton()->click();
            // The page changes and the count stays: "1/3" becomes "2/3".
            EXPECT_EQ(window.Label1->text(), "2" + c.label.mid(1));
            EXPECT_EQ(window.Lead1->image().size(), QSize(102, 50));
            // With three pages this click reaches page 3; with two it is held at 2. Either way the
            // value ends equal to the count.
            window.Spin2->upButton()->click();  // no page beyond the count
            EXPECT_EQ(window.Spin2->value(), window.pageCount());
        }
    }
}

TEST_F(Scann1Test, NinetyNinePagesAreAllFoundAndPagingKeepsTheDocumentFound) {
    // Each page is as high as its number, so the height of the picture shown tells which page was
    // read.
    for (int page = 1; page <= 99; ++page) PutPage(QString("2009AB-A-000077-%1.jpg").arg(page), 8, page);
    // Document 78 exists too, with a 5 by 5 page, so paging that took the number from the field
    // again would show up as another picture or count.
    PutPage("2009AB-A-000078-1.jpg", 5, 5);
    SCANN1 window;
    Find(window, false, 77);
    EXPECT_EQ(window.Label1->text(), "1/99");
    window.text3->setValue(78);  // the fields changed after the find: paging stays on 77
    window.Spin2->setValue(50);
    EXPECT_EQ(window.Label1->text(), "50/99");
    EXPECT_EQ(window.Lead1->image().size(), QSize(8, 50));
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(Scann1Test, AnUnreadableFileIsToldAndLeavesNothingToPrint) {
    PutPage("2009AB-A-000003-0.jpg", 20, 20);
    QFile damaged(File("2009AB-A-000004-0.jpg"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The first bytes are those that open a JPEG file, but no picture follows, so the file is
    // found under its name and fails when it is decoded.
    damaged.write("\xFF\xD8\xFF non un'immagine");
    damaged.close();

    SCANN1 window;
    // A page that reads comes first, so that the failed search has a picture to remove.
    Find(window, false, 3);
    ASSERT_TRUE(window.Lead1->hasImage());
    Find(window, false, 4);
    EXPECT_EQ(messages->texts(), std::vector<QString>{"Impossibile leggere il file"});
    EXPECT_EQ(messages->shown[0].style, core::kStyleExclamation);
    EXPECT_EQ(messages->shown[0].title, "");
    EXPECT_FALSE(window.Lead1->hasImage());
    EXPECT_TRUE(window.Image1().isNull());
    // With the picture gone, the print command sends no document at all, not even a blank page.
    window.Command4->click();
    EXPECT_TRUE(printed.empty());

    // The checks of "OK" come first.
    messages->shown.clear();
    window.text3->clear();
    window.Command2->click();
    // The number is still empty here, yet the one new message is about the path: the path is
    // checked before the number, and the first failed check ends the search.
    window.text1->clear();
    window.Command2->click();
    EXPECT_EQ(messages->texts(), (std::vector<QString>{"Non è stato inserito il numero del protocollo",
                                                       "Non è stato indicato il percorso"}));
}

// Another user of the folder may put a pipe or a link at a page's name: the page is told
// unreadable at once (the read never waits for a writer of the pipe).
TEST_F(Scann1Test, APipeOrALinkAtAPagesNameIsToldUnreadableWithoutWaiting) {
    // The link's target is a sound picture, so a refusal can come from the link itself and not
    // from what it leads to.
    PutPage("elsewhere.jpg", 30, 30);
    const auto pipe = [](const QString& path) {
        return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    };
    const auto link = [this](const QString& path) {
        return QFile::link(File("elsewhere.jpg"), path);
    };
    struct Case {
        const char* title;
        int number;
        std::function<bool(const QString&)> plant;
        bool secondPage;  // planted as page 2 of a document whose page 1 reads, else as page 0
    };
    const Case cases[] = {
        {"a pipe as the only page", 11, pipe, false},
        {"a pipe as the second page", 12, pipe, true},
        {"a link as the only page", 13, link, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        messages->shown.clear();
        // The fixed zeros suit the two-digit numbers of the cases: 12 gives "2009AB-A-000012-", to
        // which the page and extension are added.
        const QString stem = QString("2009AB-A-0000%1-").arg(c.number);
        if (c.secondPage) PutPage(stem + "1.jpg", 20, 20);
        ASSERT_TRUE(c.plant(File(stem + (c.secondPage ? "2.jpg" : "0.jpg"))));
        SCANN1 window;
        Find(window, false, c.number);
        // The pipe counts as page 2, but the search reads page 1 alone, so no message comes until
        // the user moves on to it. The failed page then also removes the picture of page 1.
        if (c.secondPage) {
            ASSERT_TRUE(window.Lead1->hasImage());
            EXPECT_TRUE(messages->shown.empty());
            window.Spin2->upButton()->click();
        }
        EXPECT_EQ(messages->texts(), std::vector<QString>{"Impossibile leggere il file"});
        EXPECT_FALSE(window.Lead1->hasImage());
    }
}

TEST_F(Scann1Test, OpenShowsAnyFileAndLeavesThePagesAlone) {
    PutPage("2009AB-A-000003-1.jpg", 20, 20);
    PutPage("2009AB-A-000003-2.jpg", 21, 20);
    PutPage("altro.bmp", 64, 32);
    SCANN1 window;
    Find(window, false, 3);
    QStringList filters;
    QString start;
    // The handler must be in place before the click, because the dialog is answered while the
    // click is still being handled. The cast to a reference throws if some other dialog appears.
    messages->otherDialogs = [&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        filters = files.nameFilters();
        start = files.directory().path();
        files.selectFile(File("altro.bmp"));
        // accept is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(&files, "accept");
    };
    window.Command3->click();
    EXPECT_EQ(filters, (QStringList{"*.jpg", "*.*"}));
    EXPECT_EQ(start, folder.path());
    EXPECT_EQ(window.Lead1->image().size(), QSize(64, 32));
    EXPECT_EQ(window.Image1().size(), QSize(64, 32));
    // The opened file takes the place of the picture only; the document found before keeps its
    // page and count.
    EXPECT_EQ(window.Label1->text(), "1/2");

    // Cancelling the dialog leaves the picture from the earlier choice, without a message.
    messages->otherDialogs = [](QDialog& dialog) { dialog.reject(); };
    window.Command3->click();
    EXPECT_EQ(window.Lead1->image().size(), QSize(64, 32));
    EXPECT_TRUE(messages->shown.empty());
}

// The zoom starts at 100, so one step up gives 110. Fifty steps down would pass zero and stop at
// 10; fifty steps up from there would reach 510 and stop at 400.
TEST_F(Scann1Test, ZoomMovesByTenWithinItsBounds) {
    SCANN1 window;
    window.CSSpin1->upButton()->click();
    EXPECT_EQ(window.Label8->text(), "110");
    for (int i = 0; i < 50; ++i) window.CSSpin1->downButton()->click();
    EXPECT_EQ(window.Label8->text(), "10");
    for (int i = 0; i < 50; ++i) window.CSSpin1->upButton()->click();
    EXPECT_EQ(window.Label8->text(), "400");
}

TEST_F(Scann1Test, PrintsThePictureOfTheFileAsStoredOnOnePage) {
    QImage scan = Page(157, 196);
    // The resolution is set in dots per metre: 50 per inch is about 1968.5, rounded to 1969. The
    // printed size depends on it, as 157 pixels at 50 per inch make 226.08 points. The rounding is
    // why the sizes below are compared with a tolerance.
    scan.setDotsPerMeterX(qRound(50 / 0.0254));
    scan.setDotsPerMeterY(qRound(50 / 0.0254));
    ASSERT_TRUE(scan.save(File("2009AB-V-000012-0.jpg")));
    SCANN1 window;
    Find(window, true, 12);
    window.Command9->click();  // turned on screen only
    EXPECT_EQ(window.Lead1->image().size(), QSize(196, 157));
    window.Command4->click();
    ASSERT_EQ(printed.size(), 1u);
    ASSERT_EQ(printed[0].PageCount(), 1);
    ASSERT_EQ(printed[0].pages[0].pictures.size(), 1u);
    const platform::PrintPicture& picture = printed[0].pages[0].pictures[0];
    EXPECT_DOUBLE_EQ(picture.left, 2.5);
    EXPECT_DOUBLE_EQ(picture.top, 2.5);
    // The printed picture has the stored 157 by 196 although the view shows it turned to 196 by
    // 157.
    EXPECT_EQ(picture.image.size(), QSize(157, 196));
    EXPECT_NEAR(picture.width, 157 * 72 / 50.0, 0.1);
    EXPECT_NEAR(picture.height, 196 * 72 / 50.0, 0.1);
    EXPECT_TRUE(messages->shown.empty());

    // On the PDF printer, after a start that built no print preview: a file with the one
    // picture in the data folder's "Temp", and the user told where it is.
    QTemporaryDir dataFolder;
    // The data folder must be named before its subfolders are created and before printing is
    // directed into it.
    core::gDataDir = dataFolder.path() + "/";
    core::CreateDataFolders();
    core::PrintIntoDataFolder();
    // Without the recorder, the print goes on to the printer chosen on the next line.
    platform::SetPrintTarget(nullptr);
    platform::SetCurrentPrinter(platform::PdfPrinterName());
    window.Command4->click();
    const QString pdf = window.VSPrinter1->PrintedFile();
    // The globals are put back before the first assertion that could leave the test, so a failure
    // does not carry this printer or folder into later tests.
    platform::SetCurrentPrinter(QString());
    platform::SetPdfPrinterFolder(nullptr);
    core::gDataDir.clear();
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(QFileInfo(pdf).absolutePath(), QDir(dataFolder.filePath("Temp")).absolutePath());
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_TRUE(messages->shown[0].text.startsWith("Il documento è stato salvato nel file "));
    QProcess images;
    images.start("pdfimages", {"-list", pdf});
    ASSERT_TRUE(images.waitForFinished(-1));
    QStringList lines = QString::fromLocal8Bit(images.readAllStandardOutput()).split('\n');
    // The output ends in a line break, so the split leaves an empty last piece that would spoil
    // the count.
    lines.removeAll(QString());
    EXPECT_EQ(lines.size(), 3);  // two heading lines, one image
}

}  // namespace
