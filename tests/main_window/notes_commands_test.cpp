// The notes editor commands of PopMenu7 on a notes page: font, print, parameters.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "core/records/parameters_record.h"
#include "core/windows/print_preview_window.h"
#include "main_window/font_dialog.h"
#include "main_window/popup_menus.h"
#include "main_window_fixture.h"
#include "platform/drop_down_list.h"
#include "platform/printers.h"
#include "support/fixtures/session_records.h"

namespace main_window {
namespace {

class NotesCommands : public MainWindowFixture {
protected:
    void SetUp() override {
        // Must come first: it creates the main window and installs the dialog handler that the
        // steps below and the tests build on.
        MainWindowFixture::SetUp();
        RegisterWindow("NOTES", [] {
            auto* notes = new QWidget;
            for (const char* name : {"RichTextBox1", "RichTextBox2"}) {
                auto* page = new QTextEdit(notes);
                page->setObjectName(name);
            }
            return notes;
        });
        ShowModeless("NOTES");
        // The NOTES window owns the page, so this pointer is good only while that window is open.
        page = OpenWindow("NOTES")->findChild<QTextEdit*>("RichTextBox2");
        page->setHtml("<b>uno</b> due tre");
        QTextCursor cursor = page->textCursor();
        cursor.setPosition(0);
        // The text is "uno due tre", so positions 0 to 7 take in "uno due": three bold letters and
        // four plain characters. The "t" at 8 stays outside.
        cursor.setPosition(7, QTextCursor::KeepAnchor);  // "uno du": bold mixed
        // textCursor() returns a copy, so the selection reaches the page only when it is set back.
        page->setTextCursor(cursor);
    }
    void TearDown() override {
        // A test's target may hold references to its local variables, so it is dropped before
        // anything else is taken down.
        platform::SetPrintTarget({});
        MainWindowFixture::TearDown();
    }
    bool BoldAt(int position) {
        QTextCursor cursor(page->document());
        // A cursor reports the format of the character before it, hence the + 1: BoldAt(0) puts
        // the cursor at 1 and reads the "u" of "uno".
        cursor.setPosition(position + 1);
        return cursor.charFormat().fontWeight() >= QFont::Bold;
    }

    static constexpr std::int16_t kPage = 2;  // NOTES's second page opened the menu
    QTextEdit* page = nullptr;
};

TEST_F(NotesCommands, FontAppliesTheDialogToTheSelection) {
    // Gives the kept value a known start. The selection is partly bold, so the dialog has to show
    // this value.
    CommonDialog1().bold = false;
    // Replaces the fixture's own handler, so modalShown stays empty in this test. The dialog is
    // filled in and accepted from inside the call.
    messages.otherDialogs = [](QDialog& dialog) {
        auto* font = qobject_cast<FontDialog*>(&dialog);
        ASSERT_NE(font, nullptr);
        EXPECT_FALSE(font->fontBold->isChecked()) << "mixed bold keeps the last value";
        font->fontBold->setChecked(true);
        font->fontColour->setCurrentIndex(font->fontColour->findText("Rosso"));
        font->accept();
    };
    PopupItemChosen("pop7e", kPage);
    EXPECT_TRUE(BoldAt(0));
    EXPECT_TRUE(BoldAt(5));
    EXPECT_FALSE(BoldAt(8)) << "outside the selection";
    QTextCursor cursor(page->document());
    cursor.setPosition(5);
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(CommonDialog1().bold) << "the dialog keeps its values";
}

TEST_F(NotesCommands, TheFontNameIsAListOfThePrintFontsChosenByTyping) {
    QString opened;
    messages.otherDialogs = [&](QDialog& dialog) {
        auto* font = qobject_cast<FontDialog*>(&dialog);
        ASSERT_NE(font, nullptr);
        ASSERT_NE(qobject_cast<platform::DropDownList*>(font->fontName), nullptr);
        opened = font->fontName->currentText();
        font->fontName->setFocus();
        // The "N" is needed to tell "Courier New" from a plain "Courier" in the list.
        QTest::keyClicks(font->fontName, "Courier N");
        font->accept();
    };
    PopupItemChosen("pop7e", kPage);
    EXPECT_EQ(opened, page->font().family()) << "the selection's font, listed where it is missing";
    EXPECT_EQ(CommonDialog1().name, "Courier New");
    QTextCursor cursor(page->document());
    cursor.setPosition(5);
    EXPECT_EQ(cursor.charFormat().fontFamilies().toStringList(), QStringList{"Courier New"});
}

TEST_F(NotesCommands, FontCancelledChangesNothing) {
    const QString before = page->toHtml();
    messages.otherDialogs = [](QDialog& dialog) {
        // Ticks the box before cancelling, so a change applied too early would show in the page.
        qobject_cast<FontDialog*>(&dialog)->fontBold->setChecked(true);
        dialog.reject();
    };
    PopupItemChosen("pop7e", kPage);
    EXPECT_EQ(page->toHtml(), before);
    EXPECT_FALSE(BoldAt(5));
}

TEST_F(NotesCommands, PrintSendsThePageStraightToThePrinterWithTheReportSettings) {
    std::vector<platform::PrintDocument> printed;
    // Captures the document and reports success, so nothing reaches a real printer.
    platform::SetPrintTarget([&](const platform::PrintDocument& document, const QString&) {
        printed.push_back(document);
        return true;
    });
    core::gPrintMarginTop = "15mm";
    core::gPrintMarginLeft = "25mm";
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.printOrientation = 1; });
    PopupItemChosen("pop7f", kPage);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(core::Antep().VSPrinter->Orientation(), 1);
    EXPECT_EQ(core::Antep().VSPrinter->MarginTop(), "15mm");
    EXPECT_FALSE(core::Antep().VSPrinter->Preview());
    EXPECT_TRUE(modalShown.isEmpty()) << "no preview";
}

TEST_F(NotesCommands, PrintSaysWhereThePdfPrinterPutTheFileOrThatItFailed) {
    QTemporaryDir folder;
    // With no target set, the job goes to the PDF printer chosen below and a real file is written.
    platform::SetPrintTarget(nullptr);
    platform::SetPdfPrinterFolder([&] { return folder.path(); });
    platform::SetCurrentPrinter(platform::PdfPrinterName());
    PopupItemChosen("pop7f", kPage);
    const QString file = core::Antep().VSPrinter->PrintedFile();
    // The printer and folder are reset before the first ASSERT. An early return would otherwise
    // leave behind a callback that refers to the deleted local folder.
    platform::SetCurrentPrinter(QString());
    platform::SetPdfPrinterFolder(nullptr);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(messages.texts(), std::vector<QString>{"Il documento è stato salvato nel file " +
                                                     QDir::toNativeSeparators(file) + "."});

    messages.shown.clear();
    // A target that returns false plays the failed print. Only the start of the message is
    // compared.
    platform::SetPrintTarget([](const platform::PrintDocument&, const QString&) { return false; });
    PopupItemChosen("pop7f", kPage);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith("Non è stato possibile stampare il documento"))
        << messages.shown[0].text.toStdString();
}

TEST_F(NotesCommands, ParametersWindowByTheNotesMode) {
    RegisterFakes({}, {"PARNOTE1", "PARNOTE2"});
    for (const char* mode : {"", "1", "2", "3"}) {
        ChangeSessionParameters([&](core::ParametersRecord& p) { p.notesMode = mode; });
        PopupItemChosen("pop7g");
    }
    // Four modes give three windows, so one mode opens none. The fixture's handler accepts each
    // dialog at once and records its name.
    EXPECT_EQ(modalShown, (QStringList{"PARNOTE1", "PARNOTE1", "PARNOTE2"}));
}

}  // namespace
}  // namespace main_window
