// A restore takes only what a save could write, follows no link of the destination, and is
// whole under a kill or a failure at any disk call of its replacement: the next open of an
// archive of the folder, by a process that made no start, finds wholly the archives from
// before or wholly those of the backup, nothing staged, and the company opens; what an
// interrupted restore left that cannot be finished refuses the next restore.
#include <unistd.h>

#include <cmath>
#include <limits>

#include "core/archive_catalogue.h"
#include "core/records/bank_records.h"
#include "core/records/codec.h"
#include "core/records/company_record.h"
#include "core/records/parameters_record.h"
#include "core/records/vat_code_record.h"
#include "core/records/vat_row_records.h"
#include "core/records/withholding_budget_records.h"
#include "core/store/interrupted_restore.h"
#include "isam/fault_hook.h"
#include "isam/isam.h"
#include "restore_fixture.h"
#include "support/fixtures/session_records.h"

namespace maintenance::test {
namespace {

using isam::testing::ReplacementFault;

isam::Record SalesRow(const std::function<void(core::SalesVatRowRecord&)>& change) {
    core::SalesVatRowRecord row;
    row.registrationMonth = "03";
    row.documentNumber = "1";
    row.documentDate = "04/03/2024";
    row.taxableAmount = 100;
    row.vatCode = "22";
    row.vatRate = " 22";
    row.vatAmount = 22;
    row.registrationDate = "05/03/2024";
    row.registerKey = "202403051";
    row.registrationNumber = "00000001";
    change(row);
    return core::records::Encode(row);
}

isam::Record Company(const std::string& name) {
    core::CompanyRecord company;
    company.companyName = "x";
    isam::Record record = core::records::Encode(company);
    record[0] = name;  // the bytes as they are, valid UTF-8 or not
    return record;
}

isam::Record VatCode(const QString& code, double rate) {
    core::VatCodeRecord row;
    row.code = code;
    row.rate = rate;
    row.description = "Aliquota";
    return core::records::Encode(row);
}

class RestoreWholeTest : public RestoreTest {
protected:
    // The files of an archive named `name` holding the given records (id, record), made by the
    // library in a scratch folder (an indexed text beyond its index taken, as another program
    // could write it).
    static std::map<QString, QByteArray> CraftedArchive(const QString& name,
                                                 const std::vector<std::pair<std::string, isam::Record>>& records) {
        const isam::testing::TextsBeyondIndexes crafted;
        QTemporaryDir scratch;
        const core::ArchiveKind* kind = core::FindArchiveKind(name);
        const std::string path = (scratch.path() + "/" + name).toStdString();
        EXPECT_EQ(VmxCreate(path, kind->idLength, 0, 0, 0, kind->layout), isam::kOk);
        std::int32_t handle = 0;
        EXPECT_EQ(VmxOpen(path, 0, 3, handle, ""), isam::kOk);
        for (const auto& [id, record] : records) EXPECT_EQ(VmxPut(handle, id, record, 0), isam::kOk) << id;
        VmxClose(handle);
        auto files = Folder(scratch.path());
        files.erase(name + ".ISF");
        return files;
    }

    // Entries holding the crafted files of an archive, beside the agenda as the backup has it.
    std::vector<Crafted> WithArchive(const std::map<QString, QByteArray>& files) const {
        std::vector<Crafted> entries = Saved("gg");
        for (const auto& [name, bytes] : files) entries.push_back({Under(name), bytes});
        return entries;
    }

    // The data directory's files that make its state: the archives and plain files, not the
    // lock files (an archive without its database has none, whatever lock file is left).
    std::map<QString, QByteArray> State() const {
        auto files = DataFiles();
        std::erase_if(files, [](const auto& file) { return file.first.endsWith(".ISF") || LeftName(file.first); });
        return files;
    }
    static bool LeftName(const QString& name) {
        return name.endsWith(".replace~") || name.endsWith(".old~") || name.endsWith("replacing~");
    }
    // Puts the folder back to `files`, the session closed meanwhile.
    void PutBack(const std::map<QString, QByteArray>& files) {
        data_->CloseSession();
        for (const auto& [name, bytes] : State()) {
            if (!files.count(name)) QFile::remove(dir() + name);
        }
        for (const auto& [name, bytes] : files) {
            QFile file(dir() + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        data_->OpenSession("AB");
        ChangeCompanyInUse([](core::CompanyRecord& c) { c.companyName = "ROSSI SRL"; });
    }
    // What a restore staged or set aside, left in the data directory or its "Temp".
    QStringList Left() const {
        QStringList left = QDir(dir() + "Temp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const auto& [name, bytes] : Folder(dir())) {
            if (LeftName(name)) left << name;
        }
        return left;
    }
    // The program's start on the folder: what an interrupted restore left is finished, then
    // the company opens.
    void Start(const std::string& what, bool sessionOpen = true) {
        if (sessionOpen) data_->CloseSession();
        EXPECT_EQ(core::store::CompleteInterruptedRestores(dir()), isam::kOk) << what;
        data_->OpenSession("AB");
        ChangeCompanyInUse([](core::CompanyRecord& c) { c.companyName = "ROSSI SRL"; });
        EXPECT_TRUE(SessionOpen()) << what;
    }
};

TEST_F(RestoreWholeTest, ArchivesHoldingWhatNoSaveWritesAreRefusedNamingTheArchiveAndWhy) {
    const double inf = std::numeric_limits<double>::infinity();
    const QString amount = "con un importo non valido nel record 00000001, campo ",
                  date = "con una data impossibile nel record 00000001, campo ",
                  text = "con un testo non valido nel record AB";
    const auto sales = [](const std::function<void(core::SalesVatRowRecord&)>& change) {
        return CraftedArchive("2024ABiv", {{"00000001", SalesRow(change)}});
    };
    isam::Record badAddress = Company("ROSSI SRL");
    badAddress[1] = std::string("Via \xff\xfe Roma");
    isam::Record badReceiptDay = core::records::Encode(core::ReceiptsVatRowRecord{});
    badReceiptDay[1] = std::string("20240231");
    const QChar replaced(0xFFFD);  // a byte that is not UTF-8, as shown
    const struct {
        const char* what;
        std::map<QString, QByteArray> files;
        QString archive;
        QString why;
    } cases[] = {
        {"an amount of 1e300", sales([](auto& r) { r.taxableAmount = 1e300; }), "2024ABiv",
         amount + "\"imponibile\": 1e+300"},
        {"an amount of 9e15", sales([](auto& r) { r.vatAmount = 9e15; }), "2024ABiv",
         amount + "\"IVA\": 9e+15"},
        {"+Inf", sales([&](auto& r) { r.vatAmount = inf; }), "2024ABiv", amount + "\"IVA\": inf"},
        {"-Inf", sales([&](auto& r) { r.nonVatAmount = -inf; }), "2024ABiv",
         amount + "\"importo fuori IVA\": -inf"},
        {"NaN", sales([](auto& r) { r.taxableAmount = std::nan(""); }), "2024ABiv",
         amount + "\"imponibile\": nan"},
        {"NaN in a field the table does not name",
         sales([](auto& r) { r.withoutLineAccounts = std::nan(""); }), "2024ABiv",
         amount + "15: nan"},
        {"99/99/9999", sales([](auto& r) { r.registrationDate = "99/99/9999"; }), "2024ABiv",
         date + "\"data di registrazione\": \"99/99/9999\""},
        {"31/02", sales([](auto& r) { r.registrationDate = "31/02/2024"; }), "2024ABiv",
         date + "\"data di registrazione\": \"31/02/2024\""},
        {"month 13", sales([](auto& r) { r.documentDate = "10/13/2024"; }), "2024ABiv",
         date + "\"data del documento\": \"10/13/2024\""},
        {"a date key of 31 February", CraftedArchive("2024ABic", {{"00000001", badReceiptDay}}),
         "2024ABic", date + "\"data\": \"20240231\""},
        {"a VAT code twice",
         CraftedArchive("civa", {{"01", VatCode("22", 22)}, {"02", VatCode("22", 4)}}), "civa",
         "con un codice IVA ripetuto nel record 02, campo \"codice\": \"22\" (come nel record 01: "
         "\"22\")"},
        {"a VAT code twice in other capitals",
         CraftedArchive("civa", {{"01", VatCode("4a", 4)}, {"02", VatCode("4A", 10)}}), "civa",
         "con un codice IVA ripetuto nel record 02, campo \"codice\": \"4A\" (come nel record 01: "
         "\"4a\")"},
        {"a VAT code twice, once after a blank",
         CraftedArchive("civa", {{"01", VatCode("2", 2)}, {"05", VatCode(" 2", 4)}}), "civa",
         "con un codice IVA ripetuto nel record 05, campo \"codice\": \" 2\" (come nel record 01: "
         "\"2\")"},
        {"a VAT code longer than its field",
         CraftedArchive("civa", {{"01", VatCode("22", 22)}, {"02", VatCode(" 22", 22)}}), "civa",
         "con un testo più lungo del campo nel record 02, campo \"codice\": \" 22\""},
        {"invalid UTF-8 in an indexed field",
         CraftedArchive("dataz", {{"AB", Company("ROSSI \xc3\x28 SRL")}}), "dataz",
         text + ", campo \"ragione sociale\": \"ROSSI " + replaced + "( SRL\""},
        {"invalid UTF-8 in a plain field", CraftedArchive("dataz", {{"AB", badAddress}}), "dataz",
         text + ", campo \"indirizzo\": \"Via " + replaced + replaced + " Roma\""},
        {"a direction override in a company name",
         CraftedArchive("dataz", {{"AB", Company("ROSSI \xe2\x80\xae"
                                                 "gnp.exe")}}),
         "dataz",
         "con un carattere che inverte la direzione del testo nel record AB, campo \"ragione "
         "sociale\": \"ROSSI  gnp.exe\""},
        {"a long name with a control character",
         CraftedArchive("dataz", {{"AB", Company("ROSSI\x1b" + std::string(200, 'B'))}}), "dataz",
         text + ", campo \"ragione sociale\": \"ROSSI " + QString(53, 'B') + QChar(0x2026) +
             QString(60, 'B') + "\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused(MakeZip(WithArchive(c.files)), RestoreResult::DamagedArchive, c.archive,
                      "archivio " + c.archive + " " + c.why);
    }
    // What a save writes is restored: the same archives with sane values.
    // A row whose code the table no longer holds is one: the table's window may remove a code in use.
    for (const auto& files : {sales([](auto&) {}), sales([](auto& r) { r.vatCode = "77"; }), CraftedArchive("civa", {{"01", VatCode("22", 22)}, {"02", VatCode("4", 4)}}),
                              CraftedArchive("dataz", {{"AB", Company("ROSSI SRL")}})}) {
        EXPECT_EQ(RestoreBackup({MakeZip(WithArchive(files)), QString(), true}).result, RestoreResult::Done);
    }
}

// One record of kind R, changed from its empty form.
template <class R>
isam::Record Made(const std::function<void(R&)>& change) {
    R record;
    change(record);
    return core::records::Encode(record);
}

// Each domain at its edge restores, its records as they were; one step beyond it is refused,
// naming the archive, the record and the field, the folder unchanged.
TEST_F(RestoreWholeTest, EachValueDomainRestoresAtItsEdgeAndRefusesOneStepBeyond) {
    using core::BankAccountRecord, core::CompanyRecord, core::ReceiptsVatRowRecord,
        core::SalesVatRowRecord;
    using core::WithholdingTaxRecord;
    using Change = std::function<isam::Record(bool beyond)>;
    const auto sales = [](std::function<void(SalesVatRowRecord&, bool)> change) -> Change {
        return [change](bool beyond) { return SalesRow([&](auto& r) { change(r, beyond); }); };
    };
    const struct {
        const char* domain;
        QString archive;
        std::string id;
        Change record;
        QString why;  // of the value beyond
    } cases[] = {
        {"amount", "2024ABiv", "00000001", sales([](auto& r, bool beyond) {
             r.taxableAmount = beyond ? -100'000'000'000.0 : -99'999'999'999.99;
         }),
         "con un importo non valido nel record 00000001, campo \"imponibile\": -100000000000"},
        {"total", "2024ABcc", "00001",
         [](bool beyond) {
             return Made<BankAccountRecord>([&](auto& r) {
                 r.description = "Banca";
                 r.movementsTotal = beyond ? 10'000'000'000'000.0 : 9'999'999'999'999.99;
             });
         },
         "con un importo non valido nel record 00001, campo \"totale movimenti\": 10000000000000"},
        {"VAT rate", "civa", "01", [](bool beyond) { return VatCode("22", beyond ? 99.01 : 99); },
         "con un'aliquota non valida nel record 01, campo \"aliquota\": 99,01"},
        {"negative VAT rate", "civa", "01",
         [](bool beyond) { return VatCode("22", beyond ? -1 : 0); },
         "con un'aliquota non valida nel record 01, campo \"aliquota\": -1"},
        {"percentage", "2024ABra", "00000001",
         [](bool beyond) {
             return Made<WithholdingTaxRecord>([&](auto& r) {
                 r.entryDate = "20240229";
                 r.withholdingRate = beyond ? 100.01 : 100;
             });
         },
         "con una percentuale non valida nel record 00000001, campo \"aliquota\": 100,01"},
        {"minimum VAT debit", "param", "1",
         [](bool beyond) {
             return Made<core::ParametersRecord>(
                 [&](auto& r) { r.minimumVatDebit = beyond ? 1'000.00 : 999.99; });
         },
         "con un importo non valido nel record 1, campo \"importo minimo iva a debito\": 1000"},
        {"month", "2024ABiv", "00000001",
         sales([](auto& r, bool beyond) { r.registrationMonth = beyond ? "13" : "12"; }),
         "con un mese non valido nel record 00000001, campo \"mese\": \"13\""},
        {"month as letters", "2024ABiv", "00000001",
         sales([](auto& r, bool beyond) { r.registrationMonth = beyond ? "ab" : "01"; }),
         "con un mese non valido nel record 00000001, campo \"mese\": \"ab\""},
        {"rate as text", "2024ABiv", "00000001",
         sales([](auto& r, bool beyond) { r.vatRate = beyond ? "ventidue" : " 0"; }),
         "con un'aliquota non valida nel record 00000001, campo \"aliquota\": \"ventidue\""},
        {"date", "2024ABiv", "00000001", sales([](auto& r, bool beyond) {
             r.registrationDate = beyond ? "29/02/2023" : "29/02/2024";
         }),
         "con una data impossibile nel record 00000001, campo \"data di registrazione\": "
         "\"29/02/2023\""},
        {"date key", "2024ABic", "00000001",
         [](bool beyond) {
             return Made<ReceiptsVatRowRecord>(
                 [&](auto& r) { r.dateKey = beyond ? "21000229" : "20000229"; });
         },
         "con una data impossibile nel record 00000001, campo \"data\": \"21000229\""},
        {"control character in a name", "dataz", "AB",
         [](bool beyond) { return Company(beyond ? "ROSSI\x1b[2J SRL" : "ROSSI\xc2\xa0SRL"); },
         "con un testo non valido nel record AB, campo \"ragione sociale\": \"ROSSI [2J SRL\""},
        {"C1 control in a name", "dataz", "AB",
         [](bool beyond) { return Company(beyond ? "ROSSI\xc2\x85SRL" : "ROSSI\xc2\xa0SRL"); },
         "con un testo non valido nel record AB, campo \"ragione sociale\": \"ROSSI SRL\""},
        {"line separator in a name", "dataz", "AB",
         [](bool beyond) { return Company(beyond ? "ROSSI\xe2\x80\xa8SRL" : "ROSSI SRL"); },
         "con un testo non valido nel record AB, campo \"ragione sociale\": \"ROSSI SRL\""},
        {"name of invisible characters", "dataz", "AB",
         [](bool beyond) {
             return Company(beyond ? " \xe2\x80\x8b\xe2\x80\x8d "
                                   : "A\xe2\x80\x8d"
                                     "B");
         },
         QString("con un testo non valido nel record AB, campo \"ragione sociale\": \"") +
             " \u200b\u200d \""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.domain);
        const isam::Record edge = c.record(false);
        ASSERT_EQ(RestoreBackup({MakeZip(WithArchive(CraftedArchive(c.archive, {{c.id, edge}}))),
                                 QString(), true})
                      .result,
                  RestoreResult::Done);
        std::int32_t handle = 0;
        ASSERT_EQ(VmxOpen((dir() + c.archive).toStdString(), 0, 3, handle, ""), isam::kOk);
        std::string key = c.id, second, id;
        isam::Record restored;
        EXPECT_EQ(VmxGet(handle, 0, 0, key, second, id, restored), isam::kOk);
        EXPECT_EQ(restored, edge);
        VmxClose(handle);
        ExpectRefused(MakeZip(WithArchive(CraftedArchive(c.archive, {{c.id, c.record(true)}}))),
                      RestoreResult::DamagedArchive, c.archive,
                      "archivio " + c.archive + " " + c.why);
    }
}

TEST_F(RestoreWholeTest, ADiskErrorWhileAStagedArchiveIsCheckedRefusesTheRestore) {
    AddChartEntry("00052", "Posta");
    const auto before = DataFiles();
    isam::testing::FailReadsOf("/proc/self/fd/", 3);
    const RestoreOutcome outcome = RestoreBackup({MakeZip(Saved("2024ABpc")), QString(), true});
    isam::testing::FailReadsOf("", 0);
    EXPECT_EQ(outcome.result, RestoreResult::UnreadableArchive);
    EXPECT_EQ(RefusalReason(outcome),
              "errore del disco nella lettura dell'archivio 2024ABpc. Controllare il disco e "
              "riprovare");
    EXPECT_EQ(DataFiles(), before);
    EXPECT_TRUE(Left().isEmpty()) << Left().join(' ').toStdString();
    EXPECT_TRUE(SessionOpen());
}

TEST_F(RestoreWholeTest, WhatAnInterruptedRestoreLeftThatCannotBeFinishedRefusesTheRestore) {
    QTemporaryDir outside;
    const QString victim = outside.path() + "/vittima.ISD";
    for (const QString& name : {victim, victim + ".replace~"}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }
    const QString marker = dir() + ".archives-replacing~";
    {
        QFile file(marker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("vemla replacement 1\n1 1 " + victim.toUtf8() + "\nvemla replacement 1\n");
    }
    const auto before = DataFiles();
    const auto beside = Folder(outside.path());
    const RestoreOutcome outcome = RestoreBackup({zip, QString(), true});
    EXPECT_EQ(outcome.result, RestoreResult::UnfinishedRestore);
    // The marker named, with what is wrong with it and what to do.
    const QString folder = QDir::cleanPath(dir());
    EXPECT_EQ(RefusalReason(outcome),
              "un ripristino interrotto nella cartella \"" + folder +
                  "\" non può essere completato. Il file \"" + marker +
                  "\", lasciato da un ripristino degli archivi, nomina \"" + victim +
                  "\", che non è un archivio della cartella dei dati: nessun archivio è stato "
                  "modificato. Se nessuna postazione sta ripristinando gli archivi, eliminare il "
                  "file \"" +
                  marker + "\" e riprovare");
    EXPECT_EQ(DataFiles(), before);
    EXPECT_EQ(Folder(outside.path()), beside);
    ASSERT_TRUE(QFile::remove(marker));
    data_->CloseSession();
    data_->OpenSession("AB");
    EXPECT_TRUE(SessionOpen());
}

// A link at a file the replacement renames is refused before anything is moved; at a lock
// file, which it opens, a link or a folder is refused as an open refuses it, named with what
// stands there.
TEST_F(RestoreWholeTest, FilesPlantedInTheDestinationAreRefusedNamedAndNotFollowed) {
    QTemporaryDir other, outside;
    const QString target = outside.path() + "/fuori";
    const struct {
        QString planted;
        bool folder;  // else a link to `target`
        RestoreResult result;
        QString stands;  // FileInTheWay: what the reason says stands there
    } cases[] = {
        {"2024ABpc.ISF", false, RestoreResult::FileInTheWay, "un collegamento"},
        {"2024ABpc.ISF", true, RestoreResult::FileInTheWay, "una cartella"},
        {"2024ABpc.ISD", false, RestoreResult::LinkInDestination, {}},
        {"2024ABpc.ISD.replace~", false, RestoreResult::LinkInDestination, {}},
        {"2024ABct.ISM.old~", false, RestoreResult::LinkInDestination, {}},
    };
    for (const auto& c : cases) {
        const QString path = other.path() + "/" + c.planted;
        SCOPED_TRACE(path.toStdString());
        QFile::remove(target);
        for (const auto& [name, bytes] : Folder(other.path())) QFile::remove(other.path() + "/" + name);
        if (c.folder)
            ASSERT_TRUE(QDir().mkdir(path));
        else
            ASSERT_EQ(symlink(target.toLocal8Bit().constData(), path.toLocal8Bit().constData()), 0);
        const auto before = Folder(other.path());
        const RestoreOutcome outcome = RestoreBackup({zip, other.path(), true});
        EXPECT_EQ(outcome.result, c.result);
        const QString quoted = "\"" + path + "\"";
        EXPECT_EQ(RefusalReason(outcome),
                  c.result == RestoreResult::FileInTheWay
                      ? "al posto del file " + quoted + " c'è " + c.stands +
                            ", che il programma non apre. " +
                            (c.folder ? "Spostare " + quoted + " fuori dalla cartella e riprovare"
                                      : QString("Eliminare il collegamento e riprovare"))
                      : "il file " + quoted +
                            " della cartella di destinazione è un collegamento: il programma non "
                            "scrive attraverso un collegamento. Eliminare il collegamento e "
                            "ripetere il ripristino");
        EXPECT_FALSE(QFile::exists(target)) << "nothing is written through the link";
        EXPECT_EQ(QFileInfo(path).isSymLink(), !c.folder);
        EXPECT_EQ(QFileInfo(path).isDir(), c.folder);
        EXPECT_EQ(Folder(other.path()), before);
        EXPECT_TRUE(Left().isEmpty());
        if (c.folder)
            ASSERT_TRUE(QDir().rmdir(path));
        else
            QFile::remove(path);
    }
}

// The restore in place of the backup over a folder changed since, killed in a child process
// at each disk call of its replacement, before or after the call; or failing there.
class RestoreKilledTest : public RestoreWholeTest {
protected:
    RestoreKilledTest() {
        // A few archives, common and of the year, and a plain file: every kind of step.
        std::vector<Crafted> entries = Saved("2024ABpc");
        for (const QString archive : {"2024ABct", "dataz"}) {
            const auto files = Saved(archive);
            entries.insert(entries.end(), files.begin(), files.end());
        }
        entries.push_back({Under("2024ABBK.DAT"), "01/03/2024"});
        zip = MakeZip(entries);
        AddChartEntry("00052", "Posta");
        before = State();
        seenBefore = Seen();
        EXPECT_EQ(RestoreBackup({zip, QString(), true}).result, RestoreResult::Done);
        restored = State();
        seenRestored = Seen();
        EXPECT_NE(before, restored);
        EXPECT_NE(seenBefore, seenRestored);
    }
    ~RestoreKilledTest() override { isam::testing::PlanReplacementCall(0, ReplacementFault::Refuse); }

    // The folder as the answer says; with `started`, nothing staged left either (a removal
    // that failed after a restore was done leaves its file to the next start).
    void ExpectWhole(const std::string& what, bool done, bool started) {
        const auto state = State();
        EXPECT_TRUE(state == before || state == restored) << what;
        EXPECT_EQ(state == restored, done) << what;
        if (started || !done) {
            EXPECT_TRUE(Left().isEmpty()) << what << ": " << Left().join(' ').toStdString();
        }
    }

    // The records of the restored archives as a process reads them, opening them as it finds
    // them (and nothing more: no start).
    std::map<QString, std::vector<std::pair<std::string, isam::Record>>> Seen() const {
        std::map<QString, std::vector<std::pair<std::string, isam::Record>>> seen;
        for (const QString archive : {"2024ABpc", "2024ABct", "dataz"}) {
            std::int32_t handle = 0;
            const int status = VmxOpen((dir() + archive).toStdString(), 0, 3, handle, "");
            auto& records = seen[archive];
            if (status != isam::kOk) records.push_back({"status " + std::to_string(status), {}});
            std::string key, second, id;
            isam::Record record;
            while (status == isam::kOk &&
                   VmxGet(handle, 0, 2, key, second, id, record) == isam::kOk) {
                records.push_back({id, record});
            }
            VmxClose(handle);
        }
        return seen;
    }

    std::map<QString, QByteArray> before, restored;
    std::map<QString, std::vector<std::pair<std::string, isam::Record>>> seenBefore, seenRestored;
};

TEST_F(RestoreKilledTest,
       KilledAtAnyDiskCallAnOpenWithoutAStartSeesTheFolderWholeAndTheCompanyOpens) {
    for (const ReplacementFault kill : {ReplacementFault::KillBefore, ReplacementFault::KillAfterDoing}) {
        int n = 1;
        for (;; ++n) {
            const std::string what = std::string(kill == ReplacementFault::KillBefore ? "killed before"
                                                                                      : "killed after") +
                                     " call " + std::to_string(n);
            PutBack(before);
            // The restore runs alone on the folder: this process holds no archive open.
            data_->CloseSession();
            ChildProcess child([&](ChildProcess& self) {
                isam::testing::PlanReplacementCall(n, kill);
                self.Send(static_cast<std::int32_t>(RestoreBackup({zip, QString(), true}).result));
            });
            const std::int32_t answer = child.Receive();
            child.Wait();
            if (answer != ChildProcess::kGone) {
                data_->OpenSession("AB");
                EXPECT_EQ(answer, static_cast<std::int32_t>(RestoreResult::Done)) << what;
                break;
            }
            // Another workstation, already running, turns to the company: it opens its archives.
            const auto seen = Seen();
            EXPECT_TRUE(seen == seenBefore || seen == seenRestored) << what;
            EXPECT_EQ(seen == seenRestored, State() == restored) << what;
            Start(what, false);
            const auto state = State();
            EXPECT_TRUE(state == before || state == restored) << what;
            EXPECT_TRUE(Left().isEmpty()) << what << ": " << Left().join(' ').toStdString();
            ASSERT_LT(n, 1000);
        }
        EXPECT_GT(n, 20);
    }
}

TEST_F(RestoreKilledTest, AnyDiskCallOfTheReplacementFailingLeavesTheFolderAsTheAnswerSays) {
    for (const ReplacementFault fault : {ReplacementFault::Refuse, ReplacementFault::FailAfterDoing}) {
        for (int n = 1;; ++n) {
            const std::string what = std::string(fault == ReplacementFault::Refuse ? "refused" : "failed after") +
                                     " call " + std::to_string(n);
            PutBack(before);
            isam::testing::PlanReplacementCall(n, fault);
            const RestoreOutcome outcome = RestoreBackup({zip, QString(), true});
            const bool hit = isam::testing::ReplacementCallHit();
            isam::testing::PlanReplacementCall(0, fault);
            const bool done = outcome.result == RestoreResult::Done;
            // The folder named, without a system's reason (the test's fault has none), and
            // left as it was (ExpectWhole) as the words say.
            if (!done) {
                EXPECT_EQ(outcome.result, RestoreResult::ReplacementFailed) << what;
                EXPECT_EQ(RefusalReason(outcome),
                          "errore del disco nella sostituzione degli archivi della cartella \"" +
                              QDir::cleanPath(dir()) +
                              "\". Nessun file della cartella è stato sostituito con quelli del "
                              "backup. Controllare il disco e ripetere il ripristino")
                    << what;
            }
            ExpectWhole(what, done, false);
            EXPECT_TRUE(SessionOpen()) << what;
            Start(what);
            ExpectWhole(what + ", after the next start", done, true);
            if (!hit) break;
            ASSERT_LT(n, 1000);
        }
    }
}

}  // namespace
}  // namespace maintenance::test
