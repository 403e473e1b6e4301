// The parameters window: the controls filled from the stored record, the defaults and the
// reserved fields on save, the image capture modes, the colour dialog and the file "rr".
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextStream>

#include "companies/image_modes.h"
#include "companies/windows/parameters_window.h"
#include "core/records/codec.h"
#include "core/records/parameters_record.h"
#include "core/windows/directory_picker.h"
#include "core/windows/field_focus.h"
#include "core/windows/print_preview_window.h"
#include "platform/number_edit.h"
#include "companies/parameters_save.h"
#include "core/parameters.h"
#include "core/value_domains.h"
#include "support/fixtures/edge_typing.h"
#include "support/fixtures/planted_link.h"
#include "support/fixtures/write_faults.h"
#include "years_helpers.h"

using namespace companies;
using namespace years_test;

namespace {

TEST(ImageModes, BoxesAndModesMatchTheTable) {
    const struct {
        double mode;
        ImageCaptureBoxes boxes;
    } table[] = {{0, {false, false, false}},  {1, {true, false, false}},
                 {2, {false, true, false}},   {3, {true, true, false}},
                 {11, {true, false, true}},   {12, {false, true, true}},
                 {13, {true, true, true}}};
    for (const auto& row : table) {
        EXPECT_EQ(ImageBoxesFromMode(row.mode), row.boxes) << row.mode;
        EXPECT_EQ(ImageModeFromBoxes(row.boxes), row.mode) << row.mode;
    }
    EXPECT_EQ(ImageBoxesFromMode(7), (ImageCaptureBoxes{}));
    EXPECT_EQ(ImageBoxesFromMode(2.5), (ImageCaptureBoxes{}));
    EXPECT_EQ(ImageModeFromBoxes({false, false, true}), 0);
}

class ParametersTest : public YearsTest {
protected:
    // Changes the stored record before the window loads.
    template <class Change>
    void Store(Change change) {
        core::ParametersRecord record;
        ASSERT_EQ(ReadFrom(core::CommonArchiveName("param"), "1", record), 0);
        change(record);
        ASSERT_EQ(WriteTo(core::CommonArchiveName("param"), "1", record), 0);
    }
    core::ParametersRecord Stored() {
        core::ParametersRecord record;
        EXPECT_EQ(ReadFrom(core::CommonArchiveName("param"), "1", record), 0);
        return record;
    }
    QString RrLine() {
        QFile file(core::runtime::ProgramDir() + "rr");
        if (!file.open(QIODevice::ReadOnly)) return "<missing>";
        return QTextStream(&file).readLine();
    }
};

TEST_F(ParametersTest, SaveStoresTheDefaultsAndClearsTheReservedFields) {
    Store([](core::ParametersRecord& p) {
        p.printFontName = "Carattere inesistente";
        p.reservedTexts1[2] = "x";
        p.reservedAmounts[5] = 4;
        p.reservedFlags1 = 3;
        p.reservedFlags2[6] = 2;
        p.reservedTexts2 = "y";
        p.reminderLetterSkipLines = 6;
        p.reminderLetterLines[3] = "Gentile cliente,";
        p.previewZoom = "85";
    });
    Parges window;
    EXPECT_EQ(window.Combo77->currentIndex(), -1);
    EXPECT_EQ(window.Combo5->currentText(), "85");
    window.text50->setText("0");
    window.text51->setText("");
    window.text800->setText("0");
    window.Text801->setText("0");
    window.Text802->setText("15");
    window.Option11->setChecked(true);
    window.text1->setText("25,82");
    window.command1->click();

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(window.text800->text(), "1");
    const core::ParametersRecord p = Stored();
    EXPECT_EQ(p.printFontName, "Courier New");
    EXPECT_EQ(p.printFontSize, 10);
    EXPECT_EQ(p.linesPerPage, 65);
    EXPECT_EQ(p.backupReminderDays, 1);
    EXPECT_EQ(p.printMarginTop, 0);
    EXPECT_EQ(p.printMarginLeft, 15);
    EXPECT_EQ(p.printOrientation, 1);
    EXPECT_DOUBLE_EQ(p.minimumVatDebit, 25.82);
    EXPECT_EQ(p.parametersSaved, 1);
    EXPECT_EQ(p.reservedTexts1[2], "");
    EXPECT_EQ(p.reservedAmounts[5], 0);
    EXPECT_EQ(p.reservedFlags1, 0);
    EXPECT_EQ(p.reservedFlags2[6], 0);
    EXPECT_EQ(p.reservedTexts2, "");
    EXPECT_EQ(p.reminderLetterSkipLines, 6);
    EXPECT_EQ(p.reminderLetterLines[3], "Gentile cliente,");
    EXPECT_EQ(p.previewZoom, "85");

    // The values in force and the print set-up act at once.
    EXPECT_EQ(core::store::SessionParameters().printFontSize, 10);
    EXPECT_EQ(core::gPrintFontSize, 10);
    EXPECT_EQ(core::gLinesPerPage, 65);
    EXPECT_EQ(core::gPrintMarginLeft, "15mm");
    EXPECT_EQ(RrLine(), "mono");
}

TEST_F(ParametersTest, ImageBoxesFollowTheStoredModeAndConfirmationAloneIsDropped) {
    Store([](core::ParametersRecord& p) { p.imageCaptureMode = 2; });
    {
        Parges window;
        EXPECT_FALSE(window.Check17->isChecked());
        EXPECT_TRUE(window.Check18->isChecked());
        EXPECT_FALSE(window.Check19->isChecked());
        window.command1->click();
        EXPECT_EQ(Stored().imageCaptureMode, 2);
    }
    Parges window;
    window.Check18->setChecked(false);
    window.Check19->setChecked(true);
    window.command1->click();
    EXPECT_FALSE(window.Check19->isChecked());
    EXPECT_EQ(Stored().imageCaptureMode, 0);
}

TEST_F(ParametersTest, ACancelledColourDialogKeepsTheColour) {
    Store([](core::ParametersRecord& p) { p.backColor = 0x00FF8040; });
    Parges window;
    messages.otherDialogs = [](QDialog& dialog) { dialog.reject(); };
    window.command8->click();
    EXPECT_EQ(window.sampleColour(), 0x00FF8040);

    messages.otherDialogs = [](QDialog& dialog) {
        auto& colours = dynamic_cast<QColorDialog&>(dialog);
        colours.setCurrentColor(QColor(1, 2, 3));
        colours.accept();
    };
    window.command8->click();
    EXPECT_EQ(window.sampleColour(), 0x030201);
    window.command1->click();
    EXPECT_EQ(Stored().backColor, 0x030201);
}

TEST_F(ParametersTest, NetworkUseNeedsThePathOfThisProgram) {
    Parges window;
    EXPECT_TRUE(window.Option1->isChecked());
    EXPECT_FALSE(window.Command9->isEnabled());
    window.Option2->click();
    EXPECT_TRUE(window.Command9->isEnabled());

    const struct {
        QString path;
        bool accepted;
    } cases[] = {
        {"", false},
        {"/srv/vemla/altro_programma", false},
        {"/srv/vemla/" + ProgramFileName().toUpper(), true},
    };
    for (const auto& c : cases) {
        messages.shown.clear();
        window.Label29->setText(c.path);
        window.command1->click();
        if (c.accepted) {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(RrLine(), "/srv/vemla/");
        } else {
            ASSERT_EQ(messages.texts(), std::vector<QString>{"Non è stato inserito il percorso di rete"});
            EXPECT_EQ(messages.shown[0].title, "Errore");
            EXPECT_EQ(RrLine(), "<missing>");
            EXPECT_EQ(Stored().parametersSaved, 0);
        }
    }

    // The next opening shows the network choice as written.
    Parges again;
    EXPECT_TRUE(again.Option2->isChecked());
    EXPECT_EQ(again.Label29->text(), "/srv/vemla/" + ProgramFileName());
    EXPECT_EQ(again.Label29->textFormat(), Qt::PlainText);  // a folder name is never markup
    EXPECT_TRUE(again.Command9->isEnabled());

    // A folder with a comma is written so that the start reads it whole.
    again.Label29->setText("/srv/dati, 2024/" + ProgramFileName());
    again.command1->click();
    EXPECT_EQ(RrLine(), "\"/srv/dati, 2024/\"");
    Parges third;
    EXPECT_EQ(third.Label29->text(), "/srv/dati, 2024/" + ProgramFileName());
}

TEST_F(ParametersTest, TheFileDialogAndTheDirectoryPickerFillTheirFields) {
    // The program as installed in a folder of the server.
    const QString server = data().path() + "server/";
    ASSERT_TRUE(QDir().mkpath(server));
    QFile program(server + ProgramFileName());
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();

    Parges window;
    window.Option2->click();
    bool closeThePicker = false;  // by its title bar, instead of "&Annulla"
    messages.otherDialogs = [&](QDialog& dialog) {
        if (auto* files = dynamic_cast<QFileDialog*>(&dialog)) {
            files->selectFile(server + ProgramFileName());
            dialog.accept();
        } else if (auto* picker = dynamic_cast<core::SCANN2*>(&dialog)) {
            if (closeThePicker) {
                picker->show();
                picker->close();
            } else {
                picker->Command2->click();
            }
        }
    };
    window.Command9->click();
    EXPECT_EQ(window.Label29->text(), server + ProgramFileName());
    window.Text700->setText("/home/immagini");
    closeThePicker = true;
    window.command11->click();
    EXPECT_EQ(window.Text700->text(), "/home/immagini") << "a picker closed without an answer";
    closeThePicker = false;
    window.command11->click();
    EXPECT_EQ(window.Text700->text(), "");
}

TEST_F(ParametersTest, AFailedStoreIsToldAndTheWindowStaysWithWhatWasTyped) {
    const core::ParametersRecord before = Stored();
    Parges window;
    window.show();
    window.text50->setText("12");
    window.text1->setText("25,82");
    FailEachWrite(
        1,  // the record
        [&] {
            window.command1->click();
            return !window.isVisible();
        },
        [&] {
            EXPECT_EQ(core::records::Encode(Stored()), core::records::Encode(before));
            EXPECT_FALSE(messages.shown.empty());
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(window.text50->text(), "12");
            EXPECT_EQ(window.text1->text(), "25,82");
            EXPECT_EQ(core::gPrintFontSize, before.printFontSize);
            EXPECT_EQ(RrLine(), "<missing>");
            messages.shown.clear();
        });
    EXPECT_EQ(Stored().printFontSize, 12);
    EXPECT_EQ(core::gPrintFontSize, 12);
    EXPECT_EQ(RrLine(), "mono");
}

// "rr" that cannot be written (a folder stands in its place): told with its path and why, the
// window stays with what was typed and the parameters are as they were; once it can be
// written the same OK saves both.
TEST_F(ParametersTest, AnRrThatCannotBeWrittenIsToldAndNothingIsSaved) {
    const core::ParametersRecord before = Stored();
    const QString rr = core::runtime::ProgramDir() + "rr";
    ASSERT_TRUE(QDir().mkpath(rr));
    Parges window;
    window.show();
    window.text50->setText("12");
    window.command1->click();
    ASSERT_EQ(messages.texts(),
              std::vector<QString>{rr + " non è un file ordinario e non viene scritto: spostarlo fuori dalla cartella dei dati e riprovare"});
    EXPECT_EQ(messages.shown[0].title, "Errore");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.text50->text(), "12");
    EXPECT_EQ(core::records::Encode(Stored()), core::records::Encode(before));

    ASSERT_TRUE(QDir().rmdir(rr));
    messages.shown.clear();
    window.command1->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(Stored().printFontSize, 12);
    EXPECT_EQ(RrLine(), "mono");
}

// A failed store puts back the "rr" that was there, byte for byte.
TEST_F(ParametersTest, AFailedStorePutsBackTheNetworkChoice) {
    {
        QFile file(core::runtime::ProgramDir() + "rr");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("/srv/vemla/\r\n");
    }
    Parges window;
    window.show();
    ASSERT_TRUE(window.Option2->isChecked());
    window.Option1->click();
    FailEachWrite(
        1,  // the record
        [&] {
            window.command1->click();
            return !window.isVisible();
        },
        [&] {
            QFile file(core::runtime::ProgramDir() + "rr");
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), "/srv/vemla/\r\n");
            EXPECT_TRUE(window.isVisible());
            EXPECT_TRUE(window.Option1->isChecked());
            messages.shown.clear();
        });
    EXPECT_EQ(RrLine(), "mono");
}

// "rr" is written through the data folder's no-link door: a link there (to a file outside, or
// dangling) is not written through, the user is told which file, and nothing is saved.
TEST_F(ParametersTest, ALinkAtRrIsNotWrittenThroughAndIsTold) {
    const core::ParametersRecord before = Stored();
    const auto save = [&](const MessageRecorder& m) {
        Parges window;
        window.show();
        window.text50->setText("12");
        window.command1->click();
        EXPECT_TRUE(window.isVisible());
        return Told(m);
    };
    const QString rr = core::runtime::ProgramDir() + "rr";
    ExpectLinkTargetKept({rr, Planted::LinkToFile, save});
    ExpectLinkTargetKept({rr, Planted::Dangling, save});
    EXPECT_EQ(core::records::Encode(Stored()), core::records::Encode(before));
}

// The operation with a failure at each write of the record: an "rr" that was not there is
// removed again, and the record is as it was.
TEST_F(ParametersTest, AFailedStoreRemovesAnRrThatWasNotThere) {
    const QString rr = core::runtime::ProgramDir() + "rr";
    QFile::remove(rr);
    const core::ParametersRecord before = Stored();
    core::ParametersRecord changed = core::WritableParameters(before);
    changed.printFontSize = 12;
    FailEachWrite(
        1,  // the record
        [&] { return SaveParameters(changed, rr, "mono\n", 1, 2).saved; },  // status positions
        [&] {
            EXPECT_FALSE(QFile::exists(rr));
            EXPECT_EQ(core::records::Encode(Stored()), core::records::Encode(before));
            messages.shown.clear();
        });
    EXPECT_EQ(RrLine(), "mono");
    EXPECT_EQ(Stored().printFontSize, 12);
}

// "Importo minimo iva a debito" takes its domain from the value table: three integer digits and
// two decimals, never negative; the save stores its largest and refuses, writing nothing, a
// value beyond it that did not come through the field.
TEST_F(ParametersTest, TheMinimumVatDebitTakesThreeDigitsAndTwoDecimals) {
    Parges window;
    window.show();
    for (const testsupport::TypedEdge& typed : testsupport::kMinimumVatDebitEdges)
        testsupport::ExpectTypedUpToTheEdge(window.text1, typed, beeps);
    window.text1->clear();
    const int before = beeps;
    QTest::keyClicks(window.text1, "-");
    EXPECT_EQ(beeps, before + 1) << "never negative";
    window.text1->setText("999,99");
    window.command1->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Stored().minimumVatDebit, 999.99);

    const QString rr = core::runtime::ProgramDir() + "rr";
    QFile::remove(rr);
    const core::ParametersRecord saved = Stored();
    core::ParametersRecord beyond = core::WritableParameters(saved);
    beyond.minimumVatDebit = 1000;
    const ParametersSave save = SaveParameters(beyond, rr, "rete\n", 1, 2);
    EXPECT_FALSE(save.saved);
    EXPECT_EQ(save.refusal, core::kBeyondDomainText);
    EXPECT_EQ(core::records::Encode(Stored()), core::records::Encode(saved));
    EXPECT_FALSE(QFile::exists(rr));
}

// "1000,00" typed key by key into "Importo minimo iva a debito", or pasted, stays "1000,00": it is
// never cut to "100,00". Leaving the field refuses it naming the limit, and so does "OK" pressed
// from the field, the focus back in the field with the figure as typed and nothing stored; the
// figure put right is stored.
TEST_F(ParametersTest, AMinimumVatDebitBeyondItsLimitIsKeptAsTypedAndRefusedOnLeaving) {
    const double before = Stored().minimumVatDebit;
    const std::vector<QString> refused{core::NumberLimitText(QStringLiteral("999,99"))};
    for (const bool paste : {false, true}) {
        SCOPED_TRACE(paste ? "pasted" : "typed");
        Parges window;
        window.show();
        QApplication::setActiveWindow(&window);
        window.TabPro1->setCurrentIndex(2);  // "Contabile"
        window.text1->setFocus();
        window.text1->selectAll();
        const int beepsBefore = beeps;
        if (paste) {
            QApplication::clipboard()->setText(QStringLiteral("1000,00"));
            QTest::keyClick(window.text1, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(window.text1, QStringLiteral("1000,00"));
        }
        EXPECT_EQ(window.text1->text(), "1000,00");
        EXPECT_EQ(beeps, beepsBefore) << "no key refused";

        messages.shown.clear();
        QTest::keyClick(window.text1, Qt::Key_Tab);
        EXPECT_EQ(messages.texts(), refused);
        EXPECT_TRUE(window.text1->hasFocus());
        EXPECT_EQ(window.text1->text(), "1000,00");

        messages.shown.clear();
        QTest::mouseClick(window.command1, Qt::LeftButton);
        EXPECT_EQ(messages.texts(), refused);
        EXPECT_TRUE(window.isVisible()) << "the window stays with what was typed";
        EXPECT_TRUE(window.text1->hasFocus());
        EXPECT_EQ(window.text1->text(), "1000,00");
        EXPECT_EQ(Stored().minimumVatDebit, before);
    }
    Parges window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.TabPro1->setCurrentIndex(2);
    window.text1->setFocus();
    window.text1->selectAll();
    QTest::keyClicks(window.text1, QStringLiteral("100,00"));
    messages.shown.clear();
    QTest::mouseClick(window.command1, Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Stored().minimumVatDebit, 100);
}

}  // namespace
