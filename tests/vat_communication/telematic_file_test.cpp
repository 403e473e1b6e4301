// The telematic file: every byte against the field tables, the exact bytes of sample
// records, and the refusals and failures that leave the previous file as it was (a link
// planted at its name or its folder's among them).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <unistd.h>

#include "communication_samples.h"
#include "core/runtime.h"
#include "core/value_domains.h"
#include "record_checker.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/planted_link.h"
#include "vat_communication/telematic_file.h"

namespace {

using namespace vat_communication;

// Runs the telematic file generator on sample pages and lists and compares what lands on disk,
// down to single bytes for chosen fields. Each test first builds a DataDirFixture, because the
// paths from TelematicFolder and TelematicFilePath are taken under its folder. Generate serves
// tests that expect a file: it fails on a refusal and hands back the bytes. The refusal tests call
// GenerateTelematicFile themselves and look at the previous file afterwards through ReadAll, which
// gives an empty array for a file that cannot be opened. Records follow one another every 1800
// bytes, so offsets are 1800 times the record number.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The refusal is dereferenced in the failure message, which gtest evaluates just when the
// expectation fails, so a successful run does not touch an empty refusal. A refused run returns an
// empty array, which makes the caller's comparisons fail too.
QByteArray Generate(const DeclarantPage& page, const CommunicationLists& lists) {
    const TelematicOutcome outcome = GenerateTelematicFile(page, lists);
    EXPECT_FALSE(outcome.refusal) << outcome.refusal->text.toStdString();
    return outcome.refusal ? QByteArray() : ReadAll(outcome.path);
}

TEST(TelematicFile, EveryRecordOfEveryListPassesTheChecker) {
    DataDirFixture data;
    const CommunicationLists lists = samples::FullLists();
    const struct {
        const char* name;
        DeclarantPage page;
    } declarants[] = {
        {"legal", samples::LegalPerson()},
        {"natural", samples::NaturalPerson()},
        {"legal, intermediary", samples::WithIntermediary(samples::LegalPerson())},
        {"natural, intermediary", samples::WithIntermediary(samples::NaturalPerson())},
    };
    for (const auto& d : declarants) {
        SCOPED_TRACE(d.name);
        const QByteArray file = Generate(d.page, lists);
        const QStringList problems = CheckTelematicFile(file, d.page, lists);
        EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
        EXPECT_EQ(Generate(d.page, lists), file);  // a second run gives the same bytes
    }
}

TEST(TelematicFile, ExactBytesOfSampleFields) {
    DataDirFixture data;
    CommunicationLists lists;
    samples::AddRow(lists, kResidentSales, "X", {"01234567890", "05/03/2011", "12", "3000", "500", kPaymentModes[0]});
    samples::AddRow(lists, kResidentPurchases, "X", {"01234567890", "05/03/2011", "3000", "500", kPaymentModes[2]});
    samples::AddRow(lists, kNonResidents, "SMITH && SONS LTD",
                    {"", "", "", "", "", "", "", "", "", "2 - Acquisto", "05/03/2011", "nc-5",
                     "1234.5", "1234.49", kPaymentModes[2]});
    samples::AddRow(lists, kResidentNotes, "", {"", "", "05/03/2011", "", "", "1", "D - Debito", "31/12/2011", ""});
    const QByteArray file = Generate(samples::WithIntermediary(samples::LegalPerson()), lists);
    // A header, four rows and a closing record make six. The size is asserted before slicing,
    // since mid() past the end gives short arrays and would turn one wrong length into many
    // failures.
    ASSERT_EQ(file.size(), 1800 * 6);
    auto line = [&](int n) { return file.mid(1800 * n, 1800); };
    // Positions count from 1 with both ends included, while records count from 0 with the header
    // first: at(4, 93, 94) is mid(92, 2) of the fifth record.
    auto at = [&](int n, int first, int last) { return line(n).mid(first - 1, last - first + 1); };

    const QByteArray blanks13(13, ' ');
    // The 55 bytes are 1 + 11 + 8 + 2 + 13 + 1 + 9 + 9 + 1. The document number 12 is padded to 15
    // places, the first payment mode gives the 1 before the amounts, and the closing 1 goes with a
    // sale, where the purchase below closes with 2.
    EXPECT_EQ(line(1).left(55), "2" "01234567890" "05032011" "12" + blanks13 + "1" "000003000" "000000500" "1");
    // A purchase row has no document number cell; its 15 places are written blank so that the
    // amounts keep the positions they have in a sale. The third payment mode gives the 3.
    EXPECT_EQ(line(2).left(55),
              "2" "01234567890" "05032011" + QByteArray(15, ' ') + "3" "000003000" "000000500" "2");
    EXPECT_EQ(at(3, 99, 158), QByteArray("SMITH & SONS LTD").leftJustified(60, ' '));
    EXPECT_EQ(at(3, 250, 264), QByteArray("NC-5").leftJustified(15, ' '));
    // Amounts are rounded to whole euros, the half going up: 1234.5 gives 1235 and 1234.49 gives
    // 1234. The final 2 comes from the row's own kind, "2 - Acquisto".
    EXPECT_EQ(at(3, 265, 284), "3" "000001235" "000001234" "2");
    EXPECT_EQ(at(3, 2, 98), QByteArray(97, ' '));
    EXPECT_EQ(at(4, 52, 69), "000000000" "000000001");  // an empty amount is 0
    EXPECT_EQ(at(4, 93, 94), "DD");
    EXPECT_EQ(at(0, 1, 9), "0ART21470");
    EXPECT_EQ(at(0, 33, 48), QByteArray("01234567890     "));
    // The accented capitals are one byte each in Latin-1, C0 and CC, so the 60 and 40 byte fields
    // keep their width. Two-byte UTF-8 letters would push the following fields out of place.
    EXPECT_EQ(at(0, 60, 161), QByteArray("SOCIET\xC0 ALFA & BETA SRL").leftJustified(60, ' ') +
                                  QByteArray("FORL\xCC").leftJustified(40, ' ') + "FC");
    EXPECT_EQ(at(0, 257, 299), "2011" "0" "00010001" "VRDGPP80B02F205X" "00123" "2" "05032012");
    // The closing record repeats the header except for its first byte, 9 in place of 0, so a
    // change to the header's layout has to reach both.
    EXPECT_EQ(line(5), "9" + line(0).mid(1));
}

TEST(TelematicFile, EmptyListsGiveTheTwoFrameRecords) {
    DataDirFixture data;
    const QByteArray file = Generate(samples::NaturalPerson(), CommunicationLists());
    EXPECT_EQ(file.size(), 3600);
    EXPECT_EQ(file.mid(206 - 1, 9), "F01011970");
    EXPECT_EQ(file.mid(32, 16), "RSSMRA70A01H501U");
    // The name is the tax code in lower case, a hyphen and the year. Comparing the whole listing
    // also shows that no second visible file is left.
    EXPECT_EQ(QDir(TelematicFolder()).entryList(QDir::Files),
              QStringList{"rssmra70a01h501u-2011.spe"});
}

TEST(TelematicFile, ControlCharactersAreWrittenAsBlanks) {
    DataDirFixture data;
    CommunicationLists lists;
    samples::AddRow(lists, kResidentSales, "X", {"0123\t567890", "", "1\r\n2", "1", "1", kPaymentModes[0]});
    const QByteArray file = Generate(samples::LegalPerson(), lists);
    EXPECT_EQ(file.mid(1800 + 1, 11), "0123 567890");
    // Carriage return and line feed become one blank each, so the field keeps its length. Offset
    // 20 comes after 1 + 11 + 8 bytes of type, tax number and date.
    EXPECT_EQ(file.mid(1800 + 20, 4), "1  2");
}

// An amount takes the value table's whole euros: its largest is written in the nine digits, one
// euro more is refused.
TEST(TelematicFile, AnAmountTakesTheLargestWholeEurosOfTheValueTable) {
    DataDirFixture data;
    const long long largest = core::LargestValue(core::Domain::WholeEuros).Euros();
    CommunicationLists lists;
    samples::AddRow(lists, kResidentSales, "X",
                    {"01234567890", "05/03/2011", "12", QString::number(largest), "500", kPaymentModes[0]});
    const QByteArray file = Generate(samples::LegalPerson(), lists);
    EXPECT_EQ(file.mid(1800 + 36, 9), "999999999");
    // Rows and cells count from 1, so cell 4 is the taxable amount. The new value is 1000000000,
    // ten digits for a nine-digit field.
    lists[kResidentSales].SetCell(1, 4, QString::number(largest + 1));
    const TelematicRecords beyond = BuildTelematicRecords(samples::LegalPerson(), lists);
    ASSERT_TRUE(beyond.refusal);
    EXPECT_TRUE(beyond.records.empty());
}

// What each refusal says; the previous file and the folder stay as they were.
TEST(TelematicFile, RefusalsAndFailuresLeaveThePreviousFileAsItWas) {
    DataDirFixture data;
    const QString folder = TelematicFolder();
    const QString old = TelematicFilePath(QStringLiteral("01234567890"), QStringLiteral("2011"));
    using Change = std::function<void(DeclarantPage&, CommunicationLists&)>;
    // The markers take the list, the row counted from 1 and the column heading. Chained arg()
    // calls fill the lowest marker left, so their order in the cases matters.
    const QString invalid = QStringLiteral("Elenco «%1», riga %2, colonna «%3»: valore non valido. Il file non è stato generato.");
    const QString kBadYear = QStringLiteral("L'anno della comunicazione non è valido: quattro cifre, dal 1990 al 2050.");
    const struct {
        const char* name;
        // A change is applied to fresh samples. The cases that switch to a natural person also set
        // the tax code to 01234567890, because the file name is made from it and a wrong write
        // would otherwise miss the old file.
        Change change;
        QString text;
        // An empty title goes with the tax code and the fields left empty, "Errore" with an
        // invalid year, date or list cell. Among the values, 999999999.5 fails because it rounds
        // up to ten digits, and ab/cdefghijklmno has 16 characters but one is a slash.
        QString title;
    } cases[] = {
        {"1", [](DeclarantPage& p, auto&) { p.taxCode = "  "; p.vatNumber.clear(); },
         "Non è stato inserito il codice fiscale", ""},
        {"form", [](DeclarantPage& p, auto&) { p.taxCode = "0123456789"; },
         "Il codice fiscale del contribuente non è valido (16 lettere e cifre o 11 cifre).", ""},
        {"../x", [](DeclarantPage& p, auto&) { p.taxCode = "../x"; },
         "Il codice fiscale del contribuente non è valido (16 lettere e cifre o 11 cifre).", ""},
        {"ab/cd", [](DeclarantPage& p, auto&) { p.taxCode = "ab/cdefghijklmno"; },
         "Il codice fiscale del contribuente non è valido (16 lettere e cifre o 11 cifre).", ""},
        {"2", [](DeclarantPage& p, auto&) { p.vatNumber = " "; }, "Non è stata inserita la partita iva", ""},
        {"3", [](DeclarantPage& p, auto&) { p.companyName.clear(); }, "Non è stata inserita la denominazione", ""},
        {"4", [](DeclarantPage& p, auto&) { p.officeTown.clear(); }, "Non è stato inserito il comune della sede legale", ""},
        {"5", [](DeclarantPage& p, auto&) { p.officeProvince.clear(); }, "Non è stata inserita la provincia della sede legale", ""},
        {"6", [](DeclarantPage& p, auto&) { p = samples::NaturalPerson(); p.taxCode = "01234567890"; p.surname.clear(); },
         "Non è stato inserito il cognome", ""},
        {"7", [](DeclarantPage& p, auto&) { p = samples::NaturalPerson(); p.taxCode = "01234567890"; p.firstName.clear(); },
         "Non è stato inserito il nome", ""},
        {"8", [](DeclarantPage& p, auto&) { p = samples::NaturalPerson(); p.taxCode = "01234567890"; p.birthDate = "__/__/____"; },
         "Non è stata inserita la data di nascita", ""},
        {"9", [](DeclarantPage& p, auto&) { p = samples::NaturalPerson(); p.taxCode = "01234567890"; p.birthTown.clear(); },
         "Non è stato inserito il comune di nascita", ""},
        {"10", [](DeclarantPage& p, auto&) { p = samples::NaturalPerson(); p.taxCode = "01234567890"; p.birthProvince.clear(); },
         "Non è stato inserita la provincia di nascita", ""},
        {"11", [](DeclarantPage& p, auto&) { p = samples::WithIntermediary(p); p.commitmentDate = "__/__/____"; },
         "Non è stata inserita la data dell'impegno", ""},
        {"12", [](DeclarantPage& p, auto&) { p = samples::WithIntermediary(p); p.commitment = -1; },
         "Non è stato selezionato il tipo di impegno a trasmettere la dichiarazione", ""},
        {"year abcd", [](DeclarantPage& p, auto&) { p.year = "abcd"; }, kBadYear, "Errore"},
        {"year ..", [](DeclarantPage& p, auto&) { p.year = ".."; }, kBadYear, "Errore"},
        {"year 201", [](DeclarantPage& p, auto&) { p.year = "201"; }, kBadYear, "Errore"},
        {"year 1989", [](DeclarantPage& p, auto&) { p.year = "1989"; }, kBadYear, "Errore"},
        {"year 2051", [](DeclarantPage& p, auto&) { p.year = "2051"; }, kBadYear, "Errore"},
        {"birth date", [](DeclarantPage& p, auto&) { p = samples::NaturalPerson(); p.taxCode = "01234567890"; p.birthDate = "31/04/1970"; },
         "La data inserita non è valida", "Errore"},
        {"commitment date", [](DeclarantPage& p, auto&) { p = samples::WithIntermediary(p); p.commitmentDate = "12/__/2012"; },
         "La data inserita non è valida", "Errore"},
        {"-15", [](DeclarantPage&, CommunicationLists& l) { l[kResidentSales].SetCell(2, 4, "-15"); },
         invalid.arg("Residenti con P.IVA (vendite)").arg(2).arg("Imponibile"), "Errore"},
        {"1000000000", [](DeclarantPage&, CommunicationLists& l) { l[kNonResidents].SetCell(1, 14, "1000000000"); },
         invalid.arg("Non residenti").arg(1).arg("Imposta"), "Errore"},
        {"999999999.5", [](DeclarantPage&, CommunicationLists& l) { l[kConsumerSales].SetCell(1, 3, "999999999.5"); },
         invalid.arg("Residenti senza P.IVA  (vendite)").arg(1).arg("Importo con IVA"), "Errore"},
        {"12abc", [](DeclarantPage&, CommunicationLists& l) { l[kResidentPurchases].SetCell(1, 3, "12abc"); },
         invalid.arg("Residenti con P.IVA (acquisti)").arg(1).arg("Imponibile"), "Errore"},
        {"31/04/2011 in a note", [](DeclarantPage&, CommunicationLists& l) { l[kResidentNotes].SetCell(2, 8, "31/04/2011"); },
         invalid.arg("Note variazione residenti").arg(2).arg("Data fattura"), "Errore"},
        {"empty note date", [](DeclarantPage&, CommunicationLists& l) { l[kNonResidentNotes].SetCell(1, 10, ""); },
         invalid.arg("Note variazione non residenti").arg(1).arg("Data"), "Errore"},
        {"mode", [](DeclarantPage&, CommunicationLists& l) { l[kResidentSales].SetCell(1, 6, "4 - Altro"); },
         invalid.arg("Residenti con P.IVA (vendite)").arg(1).arg("Modalità di pagamento"), "Errore"},
        {"kind", [](DeclarantPage&, CommunicationLists& l) { l[kNonResidents].SetCell(2, 10, ""); },
         invalid.arg("Non residenti").arg(2).arg("Tipologia"), "Errore"},
        {"variation", [](DeclarantPage&, CommunicationLists& l) { l[kNonResidentNotes].SetCell(2, 16, "c - credito"); },
         invalid.arg("Note variazione non residenti").arg(2).arg("Variazione"), "Errore"},
        {"sale date", [](DeclarantPage&, CommunicationLists& l) { l[kResidentSales].SetCell(1, 2, "5/3/2011"); },
         invalid.arg("Residenti con P.IVA (vendite)").arg(1).arg("Data"), "Errore"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir().mkpath(folder));
        { QFile f(old); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("old"); }
        DeclarantPage page = samples::LegalPerson();
        CommunicationLists lists = samples::FullLists();
        c.change(page, lists);
        const TelematicOutcome outcome = GenerateTelematicFile(page, lists);
        ASSERT_TRUE(outcome.refusal);
        EXPECT_EQ(outcome.refusal->text, c.text);
        EXPECT_EQ(outcome.refusal->title, c.title);
        EXPECT_EQ(ReadAll(old), "old");
        // Hidden files are listed too, so a temporary with a leading dot would be caught, as would
        // a file under another tax code or year.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"01234567890-2011.spe"});
        // The tax code "../x" would give a path that climbs out of the folder and ends as
        // x-2011.spe in the data folder itself, so that level is searched as well.
        EXPECT_EQ(QDir(data.path()).entryList({"*.spe"}), QStringList());
    }
}

TEST(TelematicFile, AFolderThatCannotTakeTheFileKeepsThePreviousOneAndNoTemporary) {
    DataDirFixture data;
    const QString folder = TelematicFolder();
    const DeclarantPage page = samples::LegalPerson();
    const QString path = TelematicFilePath(page.taxCode, page.year);

    {  // the destination is a folder
        // Creating the whole path as folders also makes the parent, and leaves a folder standing
        // where the file has to go.
        ASSERT_TRUE(QDir().mkpath(path));
        const TelematicOutcome outcome = GenerateTelematicFile(page, samples::FullLists());
        ASSERT_TRUE(outcome.refusal);
        EXPECT_EQ(outcome.refusal->title, "Errore");
        EXPECT_TRUE(QFileInfo(path).isDir());
        // rmdir takes away an empty folder only, so its success also shows that nothing was left
        // inside.
        ASSERT_TRUE(QDir().rmdir(path));
    }
    if (geteuid() != 0) {  // a read-only folder (the superuser writes anyway)
        { QFile f(path); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("old"); }
        // Creating or replacing an entry needs write permission on the folder, whatever the old
        // file allows. Read and search stay on so that the folder can still be listed.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        const TelematicOutcome outcome = GenerateTelematicFile(page, samples::FullLists());
        // Given back before the assertions: a failed ASSERT leaves the test at once, and a folder
        // still read-only could not be emptied.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(outcome.refusal);
        EXPECT_FALSE(outcome.refusal->text.isEmpty());
        EXPECT_EQ(ReadAll(path), "old");
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
        QFile::remove(path);
    }
    {  // "Spesometro" is a file: the folder cannot be made
        // chopped(1) takes off the slash that ends the folder's name, which leaves the plain name
        // a file can be made under once the folder is gone.
        QDir(folder).removeRecursively();
        { QFile f(folder.chopped(1)); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("x"); }
        const TelematicOutcome outcome = GenerateTelematicFile(page, samples::FullLists());
        ASSERT_TRUE(outcome.refusal);
        EXPECT_EQ(outcome.refusal->title, "Errore");
        EXPECT_EQ(ReadAll(folder.chopped(1)), "x");
    }
}

TEST(TelematicFile, AMissingFolderIsCreated) {
    DataDirFixture data;
    QDir(TelematicFolder()).removeRecursively();
    const TelematicOutcome outcome = GenerateTelematicFile(samples::LegalPerson(), CommunicationLists());
    ASSERT_FALSE(outcome.refusal);
    EXPECT_EQ(QFileInfo(outcome.path).size(), 3600);
}

// Another user of the data folder put a link at the file's name (dangling, or to a file of
// theirs) or in the place of the folder: the file is refused, naming what is a link.
TEST(TelematicFile, ALinkAtTheFileOrItsFolderIsRefusedAndItsTargetKept) {
    DataDirFixture data;
    const DeclarantPage page = samples::LegalPerson();
    // EXPECT is used because this lambda returns a value, while ASSERT leaves through a bare
    // return. The empty text stands in when the file was made after all, so the refusal is not
    // dereferenced.
    const auto generate = [&](const MessageRecorder& m) {
        const TelematicOutcome outcome = GenerateTelematicFile(page, samples::FullLists());
        EXPECT_TRUE(outcome.refusal);
        return Told(m, outcome.refusal ? outcome.refusal->text : QString());
    };
    const QString file = TelematicFilePath(page.taxCode, page.year);
    // cleanPath takes the final slash off the folder's name: a path that ends in a slash leads to
    // the folder behind a link, not to the link itself.
    const PlantedLink rows[] = {
        {file, Planted::Dangling, generate},
        {file, Planted::LinkToFile, generate},
        {QDir::cleanPath(TelematicFolder()), Planted::LinkToFolder, generate},
    };
    for (const PlantedLink& row : rows) ExpectLinkTargetKept(row);
}

}  // namespace
