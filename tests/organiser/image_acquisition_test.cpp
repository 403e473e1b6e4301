// The acquisition window SCANN: file names and page runs, the refusals in their order, the
// existence question and a failed write, a page or folder planted as a link, acquisition from
// SANE's test device, and the offer after a registration.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/records/parameters_record.h"
#include "core/windows/directory_picker.h"
#include "core/windows/document_image.h"
#include "core/windows/message_window.h"
#include "image_fixture.h"
#include "organiser/windows/image_acquisition_window.h"
#include "organiser/windows/image_view.h"
#include "organiser/windows/image_viewer_window.h"
#include "platform/number_edit.h"
#include "platform/optional_library.h"
#include "support/fixtures/planted_link.h"
#include "support/fixtures/session_records.h"
#include "support/qt_printers.h"

namespace {

using namespace organiser;

// What a stored page looks like on reading it back: size and whether it is a colour file.
struct Stored {
    QSize size;
    QImage::Format format;
};

// Size and format are asked of the reader, which does not need to decode the picture for them. The
// format is the one the file itself would be read in, so it tells a colour file from a grey one.
Stored ReadBack(const QString& path) {
    QImageReader reader(path);
    return {reader.size(), reader.imageFormat()};
}

class ScannTest : public ImageWindowsTest {
protected:
    // Sets the document and stores the page given (injected as if acquired).
    static void Store(SCANN& window, const QImage& page) {
        // The image is put straight into the view, so no scanner is needed, and the store button
        // then takes it as it would an acquired page.
        window.Lead1->setImage(page);
        window.Command12->click();
    }
    // Option2 stands for sales and Option1 for purchases. The page count starts from 1 while the
    // list starts from 0, so four pages select index 3.
    static void SetDocument(SCANN& window, bool sales, int number, int pageCount) {
        (sales ? window.Option2 : window.Option1)->setChecked(true);
        window.text3->setValue(number);
        window.Combo2->setCurrentIndex(pageCount - 1);
    }
    // Folders are listed along with files, so that a folder made under a page's name shows up as
    // well.
    QStringList FolderFiles() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }
};

TEST_F(ScannTest, OpensOnPurchasesPageOneAndTheImageFolder) {
    SCANN window;
    EXPECT_EQ(window.windowTitle(), "Acquisizione immagine");
    EXPECT_TRUE(window.Option1->isChecked());
    // The folder comes from the session parameters when the window opens.
    EXPECT_EQ(window.text1->text(), folder.path());
    EXPECT_EQ(window.text3->text(), "");
    EXPECT_EQ(window.Combo2->count(), 99);
    EXPECT_EQ(window.Combo2->currentText(), "1");
    // The list runs from "1" at index 0 to "99" at index 98.
    EXPECT_EQ(window.Combo2->itemText(98), "99");
    EXPECT_EQ(window.Label4->text(), "Pagina 1");
    EXPECT_EQ(window.Label8->text(), "100");
    EXPECT_TRUE(window.Combo1->currentText().isEmpty());
}

TEST_F(ScannTest, PagesAreNamedAfterTheDocumentAndTheWindowAdvancesOrResets) {
    struct Case {
        const char* title;
        // The format chooses the extension: 1 gives .jpg, 2 gives .bmp and 3 gives .tif.
        double format;
        bool sales;
        int number;
        int pageCount;
        // The count chosen again before the last store (0: unchanged).
        int countBeforeLast;
        int stores;
        // A name holds A for purchases or V for sales, the number padded to six digits, and the
        // page. The page is 0 when the count is one, so purchase 27 with a single page ends in
        // A-000027-0.
        QStringList files;
        QString pageAfter;   // Label4 after the stores
        QString numberAfter; // text3 after the stores
        QString countAfter;
    };
    // Storing the page that equals the count ends the document and resets the window. A count
    // lowered below the current page never meets it: on page 3 with the count cut from 4 to 2, the
    // file is still -3 and the window stays on page 3 with its number. With the count cut from 2
    // to 1 on page 2, the file becomes -0 and the window stays on page 2.
    const Case cases[] = {
        {"one page", 1, false, 27, 1, 0, 1, {"2009AB-A-000027-0.jpg"}, "Pagina 1", "", "1"},
        {"three pages", 3, true, 1234, 3, 0, 3,
         {"2009AB-V-001234-1.tif", "2009AB-V-001234-2.tif", "2009AB-V-001234-3.tif"},
         "Pagina 1", "", "1"},
        {"count lowered on page 3", 1, true, 55, 4, 2, 3,
         {"2009AB-V-000055-1.jpg", "2009AB-V-000055-2.jpg", "2009AB-V-000055-3.jpg"},
         "Pagina 3", "55", "2"},
        {"count lowered to one", 2, false, 7, 2, 1, 2,
         {"2009AB-A-000007-0.bmp", "2009AB-A-000007-1.bmp"}, "Pagina 2", "7", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        QTemporaryDir own;
        // The parameters change before the window is built, because the window takes its folder on
        // opening. A folder for each case keeps the listing below to that case's files.
        ChangeSessionParameters([&](core::ParametersRecord& p) {
            p.imageFolder = own.path();
            p.imageFormat = c.format;
        });
        SCANN window;
        SetDocument(window, c.sales, c.number, c.pageCount);
        for (int store = 1; store <= c.stores; ++store) {
            // The count changes just before the last store, so the earlier pages are named under
            // the first count.
            if (store == c.stores && c.countBeforeLast)
                window.Combo2->setCurrentIndex(c.countBeforeLast - 1);
            // The pages differ in width (101, 102, 103) and share the height of 60, which the read
            // back below checks.
            Store(window, Page(100 + store, 60));
            EXPECT_FALSE(window.Lead1->hasImage());
        }
        EXPECT_TRUE(messages->shown.empty());
        // The listing is sorted by name, not by time: in the last case -0 comes before -1 although
        // it was written second.
        QStringList files = QDir(own.path()).entryList(QDir::Files);
        EXPECT_EQ(files, c.files);
        for (const QString& file : files) {
            const Stored stored = ReadBack(own.filePath(file));
            EXPECT_EQ(stored.size.height(), 60);
            EXPECT_NE(stored.format, QImage::Format_Grayscale8);
        }
        EXPECT_EQ(window.Label4->text(), c.pageAfter);
        EXPECT_EQ(window.text3->text(), c.numberAfter);
        EXPECT_EQ(window.Combo2->currentText(), c.countAfter);
    }
}

// Each step below mends the cause of the refusal before it and leaves later causes standing, so
// the list of messages shows the order of the checks. The document number, for instance, is still
// missing while the image and the path are refused.
TEST_F(ScannTest, StoreRefusesInOrderAndKeepsImageAndPage) {
    SCANN window;
    window.Combo2->setCurrentIndex(1);  // two pages: page 1 then 2
    // No image has been set yet, and this is refused first even though the number is missing too.
    window.Command12->click();
    window.Lead1->setImage(Page(40, 30));
    // The folder picker opens as a dialog of its own, so the answer must be in place before the
    // button that opens it is clicked.
    messages->otherDialogs = [](QDialog& dialog) {  // "Sfoglia" cancelled: the folder empties
        static_cast<core::SCANN2&>(dialog).Command2Click();
    };
    window.command11->click();
    ASSERT_EQ(window.text1->text(), "");
    window.Command12->click();
    window.text1->setText(folder.path());
    // The missing number is told in different words for the two kinds: the invoice number for a
    // sale, and the protocol number for a purchase after the switch back below.
    window.Option2->setChecked(true);
    window.Command12->click();
    window.Option1->setChecked(true);
    window.Command12->click();
    window.text3->setValue(5);
    // The path is now filled in but names a folder that does not exist, which is a different
    // refusal from an empty path.
    window.text1->setText(folder.filePath("manca"));
    window.Command12->click();
    window.text1->setText(folder.path());
    // The window is already open here, so the format is read from the parameters at the store and
    // not kept from the opening.
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.imageFormat = 0; });
    window.Command12->click();

    EXPECT_EQ(messages->texts(),
              (std::vector<QString>{"Non esiste l'immagine da registrare",
                                    "Non è stato indicato il percorso",
                                    "Non è stato inserito il numero della fattura",
                                    "Non è stato inserito il numero del protocollo",
                                    "Il percorso non esiste",
                                    "Il formato delle immagini non è stato scelto nei parametri"}));
    for (const MessageRecorder::Shown& shown : messages->shown) {
        EXPECT_EQ(shown.style, core::kStyleExclamation);
        EXPECT_EQ(shown.title, "");
    }
    EXPECT_TRUE(FolderFiles().isEmpty());
    // A refusal costs nothing: the image set before the second click is still there and the page
    // has not advanced.
    EXPECT_TRUE(window.Lead1->hasImage());
    EXPECT_EQ(window.Label4->text(), "Pagina 1");

    ChangeSessionParameters([&](core::ParametersRecord& p) { p.imageFormat = 1; });
    window.Command12->click();
    // The image kept through the refusals is the one stored now. With a count of two the first
    // page is -1, not -0.
    EXPECT_EQ(FolderFiles(), QStringList{"2009AB-A-000005-1.jpg"});
    EXPECT_EQ(window.Label4->text(), "Pagina 2");
    window.Command12->click();  // every store clears the image
    EXPECT_EQ(messages->texts().back(), "Non esiste l'immagine da registrare");
}

TEST_F(ScannTest, AnExistingFileIsReplacedOnlyOnYesAndAFailedWriteKeepsEverything) {
    // The file is put there under the name that a purchase numbered 5 with a single page will get,
    // at a size unlike the new page's, so that the size tells which of the two is on disk.
    PutPage("2009AB-A-000005-0.jpg", 10, 10);
    SCANN window;
    SetDocument(window, false, 5, 1);

    messages->answers = {core::kAnswerNo};
    Store(window, Page(30, 20));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, "Il file già esiste. Registrare lo stesso?");
    EXPECT_EQ(messages->shown[0].style, core::kStyleQuestionNoDefault);
    EXPECT_EQ(messages->shown[0].title, "");
    // After No the old file stands, and the image and the number stay in the window for another
    // try.
    EXPECT_EQ(SizeOf("2009AB-A-000005-0.jpg"), QSize(10, 10));
    EXPECT_TRUE(window.Lead1->hasImage());
    EXPECT_EQ(window.text3->text(), "5");

    messages->answers = {core::kAnswerYes};
    // The image is not set again: the click stores the one kept after No. As the only page of its
    // document, it also resets the number.
    window.Command12->click();
    EXPECT_EQ(SizeOf("2009AB-A-000005-0.jpg"), QSize(30, 20));
    EXPECT_FALSE(window.Lead1->hasImage());
    EXPECT_EQ(window.text3->text(), "");

    // A page name taken by a folder: answered Yes, the write is refused naming the file, and
    // nothing is replaced.
    ASSERT_TRUE(QDir(folder.path()).mkdir("2009AB-V-000006-1.jpg"));
    // A count of two makes the first page -1, the name that the folder has taken.
    SetDocument(window, true, 6, 2);
    messages->shown.clear();
    messages->answers = {core::kAnswerYes};
    Store(window, Page(30, 20));
    // A folder counts as an existing file for the question, so the refusal comes after the Yes, at
    // the write.
    EXPECT_EQ(messages->texts(),
              (std::vector<QString>{"Il file già esiste. Registrare lo stesso?",
                                    File("2009AB-V-000006-1.jpg") +
                                        " non è un file ordinario e non viene scritto"
                                        ": spostarlo fuori dalla cartella dei dati e riprovare"}));
    EXPECT_TRUE(QFileInfo(File("2009AB-V-000006-1.jpg")).isDir());
    EXPECT_EQ(FolderFiles(), (QStringList{"2009AB-A-000005-0.jpg", "2009AB-V-000006-1.jpg"}));
    // After a failed write the window is as it was before: image kept, and still on page 1.
    EXPECT_TRUE(window.Lead1->hasImage());
    EXPECT_EQ(window.Label4->text(), "Pagina 1");
}

// Another user of the data folder put a link at a page's name (to a file of theirs, or
// dangling) or in the place of the image folder: the store refuses, naming what is a link, and
// keeps the page to be stored again.
TEST_F(ScannTest, AStoreRefusesALinkedPageOrImageFolderAndKeepsItsTarget) {
    // The image folder is a subfolder here so that it can itself be replaced by a link, as the
    // third row does.
    const QString images = File("Immagini");
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.imageFolder = images; });
    // Each row gets a window of its own, which opens after the link is in place and stores the
    // same document.
    const auto store = [&](const MessageRecorder& m) {
        SCANN window;
        SetDocument(window, false, 27, 1);
        Store(window, Page(30, 20));
        EXPECT_TRUE(window.Lead1->hasImage());
        return Told(m);
    };
    // This is the name that the single page of purchase 27 gets, so the first two links stand
    // exactly where the store will write.
    const QString page = images + "/2009AB-A-000027-0.jpg";
    const PlantedLink rows[] = {
        {page, Planted::LinkToFile, store},
        {page, Planted::Dangling, store},
        {images, Planted::LinkToFolder, store},
    };
    for (const PlantedLink& row : rows) ExpectLinkTargetKept(row);
}

TEST_F(ScannTest, AcquiresFromTheTestDeviceAndStoresColourFiles) {
    // The device is configured before the window is built, because the window lists its sources on
    // opening.
    sane->Configure();
    {
        SCANN window;
        EXPECT_EQ(window.Combo1->count(), 1);
        EXPECT_EQ(window.Combo1->currentText(), "test:0");
        SetDocument(window, false, 8, 2);
        window.Command13->click();
        ASSERT_TRUE(window.Lead1->hasImage());
        EXPECT_EQ(window.Lead1->image().size(), QSize(157, 196));
        // The first of two pages, stored as -1; the window then waits for page 2 under the same
        // number.
        window.Command12->click();
        window.Command13->click();
        // The turn swaps the sides, so the second file measures 196 by 157 where the first is 157
        // by 196.
        window.Command9->click();  // a quarter turn
        window.Command12->click();
    }
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(ReadBack(File("2009AB-A-000008-1.jpg")).size, QSize(157, 196));
    EXPECT_EQ(ReadBack(File("2009AB-A-000008-1.jpg")).format, QImage::Format_RGB32);
    EXPECT_EQ(ReadBack(File("2009AB-A-000008-2.jpg")).size, QSize(196, 157));

    // The device now delivers grey pages, and the stored file must still be a colour one. Qt would
    // report an 8-bit grey format for a grey JPEG.
    sane->Configure("mode Gray\n");
    {
        SCANN window;
        SetDocument(window, false, 9, 1);
        window.Command13->click();
        window.Command12->click();
    }
    EXPECT_EQ(ReadBack(File("2009AB-A-000009-0.jpg")).format, QImage::Format_RGB32);

    {
        SCANN window;  // a source that cannot be opened
        // The source is added by hand because the window lists just the one that exists. The
        // acquisition then fails when it opens the source, not for want of one.
        window.Combo1->addItem("test:1");
        window.Combo1->setCurrentIndex(1);
        window.Command13->click();
        EXPECT_FALSE(window.Lead1->hasImage());
    }
    // The messages have not been cleared since the test began, so a count of one also shows that
    // the grey acquisition was silent.
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, "Si è verificato un errore nell'acquisizione dell'immagine");
    EXPECT_EQ(messages->shown[0].style, core::kStyleExclamation);
    EXPECT_EQ(messages->shown[0].title, "");

    sane->ConfigureNoBackend();
    // The earlier error is cleared so that the next check sees the message for an empty source
    // list alone.
    messages->shown.clear();
    {
        SCANN window;
        EXPECT_EQ(window.Combo1->count(), 0);
        window.Command13->click();
    }
    EXPECT_EQ(messages->texts(), std::vector<QString>{"Non è stato trovato un device Twain"});
}

// On a machine without SANE's library the window opens without a source and says why it
// cannot acquire; once the library is there the test device is found again.
TEST_F(ScannTest, WithoutTheScannerLibraryTheAcquisitionSaysItIsMissing) {
    // The test device is configured all the same, which leaves the missing library as the sole
    // reason for an empty source list.
    sane->Configure();
    // The names tried for the library are replaced by one that is not installed, so loading fails
    // here even on a machine that has SANE.
    platform::SetOptionalLibraryFiles(platform::OptionalLibrary::Scanner,
                                      {"libvemla-not-installed.so.1"});
    {
        SCANN window;
        EXPECT_EQ(window.Combo1->count(), 0);
        window.Command13->click();
        EXPECT_FALSE(window.Lead1->hasImage());
    }
    // An empty list brings back the usual names. The setting does not belong to the window, so it
    // would outlast it if it were not put back.
    platform::SetOptionalLibraryFiles(platform::OptionalLibrary::Scanner, {});
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text,
              "La libreria dello scanner (SANE, pacchetto libsane1) non è installata su questo "
              "computer: l'acquisizione delle immagini non è disponibile.");
    EXPECT_EQ(messages->shown[0].style, core::kStyleExclamation);
    SCANN window;
    EXPECT_EQ(window.Combo1->currentText(), "test:0");
}

TEST_F(ScannTest, TheOfferAfterASaleOpensTheWindowOnItsDocument) {
    // Mode 2 offers the window after sales, which are kind 2. The purchase at the end of the test
    // is kind 1 and opens nothing.
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.imageCaptureMode = 2; });

    int opened = 0;
    // The window opens inside the offer call, so the checks and the store run in this hook while
    // that call waits. The cast to a reference throws if another dialog opens instead.
    messages->otherDialogs = [&](QDialog& dialog) {
        auto& window = dynamic_cast<SCANN&>(dialog);
        ++opened;
        EXPECT_TRUE(window.Option2->isChecked());
        EXPECT_EQ(window.text3->text(), "57");
        Store(window, Page(50, 70));
        // Storing the last page of an offered document also closes the window as accepted.
        EXPECT_EQ(window.result(), QDialog::Accepted);
    };
    core::OfferDocumentImage({.kind = 2, .number = 57});
    EXPECT_EQ(opened, 1);
    // A stored document is no longer awaited; the request is kept when the window is cancelled.
    EXPECT_FALSE(core::AwaitedDocumentImage());
    EXPECT_EQ(SizeOf("2009AB-V-000057-0.jpg"), QSize(50, 70));

    // Cancelled instead: the request stays, and the viewer shows that document and clears it.
    PutPage("2009AB-V-000058-0.jpg", 33, 44);
    // The count is shared with the first hook, so it goes on from 1 to 2.
    messages->otherDialogs = [&](QDialog& dialog) {
        ++opened;
        dynamic_cast<SCANN&>(dialog).Command1->click();
    };
    core::OfferDocumentImage({.kind = 2, .number = 58});
    EXPECT_EQ(opened, 2);
    ASSERT_TRUE(core::AwaitedDocumentImage());
    EXPECT_EQ(core::AwaitedDocumentImage()->number, 58);
    {
        // The acquisition window reads the request without using it up: the viewer opened next
        // still finds it.
        SCANN menuOpening;  // from the menu it presets the same document
        EXPECT_TRUE(menuOpening.Option2->isChecked());
        EXPECT_EQ(menuOpening.text3->text(), "58");
    }
    // The viewer takes the request while it is being built, so it is already cleared at the next
    // line. It shows the page put on disk above, the only one of sale 58, hence "1/1".
    SCANN1 viewer;
    EXPECT_FALSE(core::AwaitedDocumentImage());
    EXPECT_TRUE(viewer.Option2->isChecked());
    EXPECT_EQ(viewer.text3->text(), "58");
    EXPECT_EQ(viewer.Label1->text(), "1/1");
    EXPECT_EQ(viewer.Lead1->image().size(), QSize(33, 44));
    EXPECT_TRUE(messages->shown.empty());
    {
        SCANN menuOpening;  // nothing awaited: a free acquisition
        EXPECT_EQ(menuOpening.text3->text(), "");
    }

    // A purchase with the sales mode opens nothing.
    core::OfferDocumentImage({.kind = 1, .number = 58});
    // The hook is still set, so a window opened by this offer would have raised the count to 3.
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(core::AwaitedDocumentImage());
}

}  // namespace
