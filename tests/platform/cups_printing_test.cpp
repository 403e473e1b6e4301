// The system printers on a CUPS server of the test's own: a job counts as printed only when
// the queue took it, and carries its title; a queue that refuses jobs is a failed print; a
// printer that went away while the program runs is replaced by the PDF printer and named; a
// queue called "PDF" is listed beside the program's own PDF printer; a print on the chosen PDF
// printer does not ask the server for its printers.
#include <gtest/gtest.h>

#include <QDir>

#include "core/report_watch.h"
#include "platform/print_control.h"
#include "platform/printers.h"
#include "support/private_cups.h"
#include "support/qt_printers.h"

namespace printing {
namespace {

class CupsPrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cups.Started()) << cups.Error().toStdString();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(cups.AddQueue("Ufficio"));
        platform::SetPdfPrinterFolder([this] { return dir.filePath("Temp"); });
        platform::SetCurrentPrinter({});
    }
    void TearDown() override {
        platform::SetPdfPrinterFolder(nullptr);
        platform::SetCurrentPrinter({});
    }

    // A one-page report in the control, ended without the preview: it goes to the printer.
    bool PrintReport() {
        control.SetPreview(false);
        control.SetJobTitle("Vemla - Stampa registro iva vendite");
        control.StartDoc();
        control.AddText("Registro IVA vendite");
        return core::ReportWatch().EndDocument(control);
    }

    QStringList PdfFiles() const {
        return QDir(dir.filePath("Temp")).entryList({"*.pdf"}, QDir::Files);
    }

    PrivateCups cups;
    QTemporaryDir dir;
    platform::PrintControl control;
};

TEST_F(CupsPrintingTest, AJobTheQueueTookIsPrintedUnderTheReportsTitle) {
    platform::SetCurrentPrinter("Ufficio");
    EXPECT_TRUE(PrintReport());
    EXPECT_EQ(control.LastPrint().printer, "Ufficio");
    EXPECT_TRUE(control.PrintedFile().isEmpty());
    EXPECT_EQ(cups.JobTitles("Ufficio"), QStringList({"Vemla - Stampa registro iva vendite"}));
    EXPECT_TRUE(PdfFiles().isEmpty());
}

TEST_F(CupsPrintingTest, AQueueThatRefusesJobsIsAFailedPrint) {
    ASSERT_TRUE(cups.RejectJobs("Ufficio"));
    platform::SetCurrentPrinter("Ufficio");
    EXPECT_FALSE(PrintReport());
    const platform::PrintOutcome& outcome = control.LastPrint();
    EXPECT_FALSE(outcome.printed);
    EXPECT_EQ(outcome.printer, "Ufficio");
    EXPECT_TRUE(outcome.missingPrinter.isEmpty());
    EXPECT_TRUE(cups.JobTitles("Ufficio").isEmpty());
    EXPECT_TRUE(PdfFiles().isEmpty());
}

TEST_F(CupsPrintingTest, APrinterThatWentAwayIsNamedAndThePdfPrinterTakesTheDocument) {
    const struct {
        const char* how;
        bool chosen;  // chosen in the printer dialog, or the one the program found in use
    } cases[] = {{"chosen", true}, {"in use", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(cups.AddQueue("Ufficio"));
        platform::SetCurrentPrinter(c.chosen ? QString("Ufficio") : QString());
        ASSERT_EQ(platform::CurrentPrinter(), "Ufficio");
        ASSERT_TRUE(cups.DeleteQueue("Ufficio"));
        const int filesBefore = PdfFiles().size();

        EXPECT_FALSE(PrintReport());  // a file in place of the printer is no print
        const platform::PrintOutcome& outcome = control.LastPrint();
        EXPECT_EQ(outcome.missingPrinter, "Ufficio");
        ASSERT_FALSE(outcome.writtenFile.isEmpty());
        EXPECT_TRUE(QFile::exists(outcome.writtenFile));
        EXPECT_EQ(PdfFiles().size(), filesBefore + 1);
    }
    // The same when the printer goes between the choice and the print.
    const platform::PrintOutcome direct =
        platform::SendToPrinter(control.Document(), "Ufficio", "Vemla");
    EXPECT_FALSE(direct.printed);
    EXPECT_EQ(direct.missingPrinter, "Ufficio");
    EXPECT_FALSE(direct.writtenFile.isEmpty());
}

TEST_F(CupsPrintingTest, AQueueNamedPdfIsListedBesideTheProgramsOwnPdfPrinter) {
    ASSERT_TRUE(cups.AddQueue("PDF"));
    const QStringList names = platform::PrinterNames();
    EXPECT_TRUE(names.contains("PDF"));
    EXPECT_TRUE(names.contains("Ufficio"));
    EXPECT_EQ(names.back(), platform::PdfPrinterName());
    EXPECT_NE(platform::PdfPrinterName(), "PDF");

    // The queue is a printer like the others: the job goes to CUPS, no file is written.
    platform::SetCurrentPrinter("PDF");
    EXPECT_TRUE(PrintReport());
    EXPECT_EQ(cups.JobTitles("PDF").size(), 1);
    EXPECT_TRUE(PdfFiles().isEmpty());
}

// The printer list is asked for only where the choice of the printer depends on it: a print on
// the chosen PDF printer goes to its file without a request to the server; with a system
// printer chosen, or none, the list is read as before.
TEST_F(CupsPrintingTest, APrintOnTheChosenPdfPrinterDoesNotAskTheServerForItsPrinters) {
    const struct {
        const char* chosen;
        bool asks;
    } cases[] = {{"File PDF", false}, {"Ufficio", true}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        platform::SetCurrentPrinter(c.chosen);
        const qsizetype before = cups.Requests().count("CUPS-Get-Printers");
        PrintReport();
        EXPECT_EQ(platform::CurrentPrinter(), c.chosen[0] ? QString(c.chosen) : "Ufficio");
        EXPECT_EQ(cups.Requests().count("CUPS-Get-Printers") > before, c.asks);
    }
    EXPECT_EQ(PdfFiles().size(), 1);
}

}  // namespace
}  // namespace printing
