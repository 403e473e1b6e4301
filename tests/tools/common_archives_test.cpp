// The installer of the common archives: what a fresh data directory holds, and a second run
// that leaves everything as it found it.
#include "tools/common_archives.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/records/bank_records.h"
#include "core/records/company_record.h"
#include "core/records/company_year_records.h"
#include "core/records/deadline_records.h"
#include "core/records/organiser_records.h"
#include "core/records/parameters_record.h"
#include "core/records/vat_code_record.h"
#include "core/store/finds.h"
#include "core/store/range_scan.h"
#include "core/store/whole_archives.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/own_handle.h"

namespace {

// Installs the common archives once into a temporary folder, then checks the result by reading the
// archives back through the store. The tests share that folder and the two results kept from the
// installation, its answer and the number of messages shown. ScanArchive gives the contents and
// order of an archive, and Read fetches a single record by key. The last test changes the folder
// and runs the installer again, so the tests that expect fresh contents have to run before it.
class Installer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        // Lives only through the installation, so the count is kept in a static for the test that
        // checks it.
        MessageRecorder messages;
        installed = tools::InstallCommonArchives(Path(), "2026");
        shownAtInstall = messages.shown.size();
    }
    static void TearDownTestSuite() { delete dir; }
    static QString Path() { return dir->path() + "/"; }

    // Every record of an archive in the order of a field: ids and second keys.
    struct Scan {
        // Parallel lists: the same index in both is the same record.
        QStringList ids;
        QStringList keys;
    };
    template <class R>
    static Scan ScanArchive(const QString& name, int field) {
        Scan scan;
        const OwnHandle handle(Path() + name);
        EXPECT_EQ(handle.status(), 0) << name.toStdString();
        core::store::ForEachInOrder<R>(
            field,
            [&scan](const R&, const QString& id, const QString& key) {
                scan.ids << id;
                scan.keys << key;
            },
            handle);
        return scan;
    }
    // A failed open or search is recorded as a test failure, yet a default record comes back, so
    // the caller's own comparisons still run.
    template <class R>
    static R Read(const QString& name, int field, const QString& key) {
        const OwnHandle handle(Path() + name);
        EXPECT_EQ(handle.status(), 0);
        const auto found = core::store::Find<R>(field, key, handle);
        EXPECT_EQ(found.status, 0) << key.toStdString();
        return found ? *found : R{};
    }

    static QTemporaryDir* dir;
    static bool installed;
    static std::size_t shownAtInstall;
};
QTemporaryDir* Installer::dir = nullptr;
bool Installer::installed = false;
std::size_t Installer::shownAtInstall = 0;

TEST_F(Installer, CompanyListHasItsSlotsAndTwoCompanies) {
    ASSERT_TRUE(installed);
    EXPECT_EQ(shownAtInstall, 0u);
    const QStringList codes = tools::CompanyCodes();
    // 19 first letters times 20 second letters. Index 99 is the last code of the fifth first
    // letter (4 × 20 + 19), hence "EZ".
    ASSERT_EQ(codes.size(), 380);
    EXPECT_EQ(codes.first(), "AB");
    EXPECT_EQ(codes[99], "EZ");
    EXPECT_EQ(codes.last(), "ZZ");
    const QRegularExpression slotCode("^[ABCDEFGHILMNPQRSTUZ][BCDEFGHILMNOPQRSTUVZ]$");
    for (const QString& code : codes) EXPECT_TRUE(slotCode.match(code).hasMatch()) << code.toStdString();
    // With the size and the pattern checked above, no duplicates means that each allowed pair of
    // letters appears exactly once.
    EXPECT_EQ(QStringList(codes).removeDuplicates(), 0);
    // Compares order as well as content: the archive read by its ids has to follow CompanyCodes().
    EXPECT_EQ(ScanArchive<core::CompanyRecord>("dataz", 0).ids, codes);

    QStringList named;
    // Unnamed slots give an empty key; dropping them leaves the two companies, in order of name.
    for (const QString& name : ScanArchive<core::CompanyRecord>("dataz", 1).keys)
        if (!name.isEmpty()) named << name;
    EXPECT_EQ(named, (QStringList{"Azienda AAAAAAAAA", "Azienda di prova"}));
    const core::CompanyRecord ab = Read<core::CompanyRecord>("dataz", 0, "AB");
    EXPECT_EQ(ab.companyName, "Azienda di prova");
    EXPECT_EQ(ab.slotUsed, 1);
    EXPECT_EQ(ab.slotActive, 1);
    EXPECT_EQ(ab.password, "");
    // A free slot is a stored record too, with no name and both flags at 0.
    const core::CompanyRecord ad = Read<core::CompanyRecord>("dataz", 0, "AD");
    EXPECT_EQ(ad.companyName, "");
    EXPECT_EQ(ad.slotUsed, 0);
    EXPECT_EQ(ad.slotActive, 0);
}

TEST_F(Installer, VatCodesPaymentTermsAndParameters) {
    const Scan vat = ScanArchive<core::VatCodeRecord>("civa", 0);
    ASSERT_EQ(vat.ids.size(), 25);
    EXPECT_EQ(vat.ids.first(), "0");
    // Shows that ids are ordered as numbers: in text order the last would be "9".
    EXPECT_EQ(vat.ids.last(), "24");
    int nonDeductible = 0;
    QStringList codes;
    for (int i = 0; i < 25; ++i) {
        const core::VatCodeRecord row = Read<core::VatCodeRecord>("civa", 0, core::VatCodeRowId(i));
        if (row.nonDeductiblePercent == 100) ++nonDeductible;
        // Rows without a code are left out, as they would count as duplicates of each other. Upper
        // case makes codes that differ only in case collide.
        if (!row.code.isEmpty()) codes << row.code.toUpper();
    }
    EXPECT_EQ(nonDeductible, 1);
    EXPECT_EQ(codes.removeDuplicates(), 0);
    // Searched by field 1, the code, rather than by row id. The first pair spells out its type so
    // that the other braces can take it.
    for (const auto& [code, rate] : {std::pair{"22", 22.0}, {"10", 10.0}, {"5", 5.0}, {"4", 4.0}})
        EXPECT_EQ(Read<core::VatCodeRecord>("civa", 1, code).rate, rate) << code;
    EXPECT_EQ(Read<core::VatCodeRecord>("civa", 1, "N4").description, "Esente art. 10");

    const core::PaymentTermRecord sight =
        Read<core::PaymentTermRecord>("cpag", 1, "Rimessa diretta a vista");
    EXPECT_EQ(sight.kind, "rd");
    EXPECT_EQ(sight.instalments, 0);
    EXPECT_GE(ScanArchive<core::PaymentTermRecord>("cpag", 0).ids.size(), 8);
    EXPECT_EQ(ScanArchive<core::PaymentTermRecord>("cpag", 0).ids.first(), "0001");

    const core::ParametersRecord parameters = Read<core::ParametersRecord>("param", 0, "1");
    EXPECT_EQ(parameters.initialised, 0);
    EXPECT_EQ(parameters.printFontName, "Courier New");
    EXPECT_EQ(parameters.previewZoom, "100");

    // Empty but present: ScanArchive also expects the archive to open with status 0.
    EXPECT_TRUE(ScanArchive<core::AgendaNoteRecord>("gg", 0).ids.isEmpty());
    EXPECT_TRUE(ScanArchive<core::NotePageRecord>("nn", 0).ids.isEmpty());
    EXPECT_EQ(ScanArchive<core::NotesParametersRecord>("parnot", 0).ids, QStringList{"1"});
    EXPECT_EQ(Read<core::NotesParametersRecord>("parnot", 0, "1").notebookTabLabel[1], "Generale");
}

TEST_F(Installer, TheInstalledCompaniesHaveTheirYear) {
    for (const char* code : {"AB", "AC"}) {
        // The name is year, company code and suffix, as in "2026ABpr".
        EXPECT_EQ(Read<core::CounterRecord>(QString("2026%1pr").arg(code), 0, "conto").counterValue,
                  50);
        EXPECT_EQ(ScanArchive<core::CompanyYearRecord>(QString("2026%1ct").arg(code), 0).ids,
                  QStringList{"1"});
        EXPECT_EQ(ScanArchive<core::BankAccountRecord>(QString("2026%1cc").arg(code), 0).ids,
                  QStringList{"99999"});
        // This archive's name carries no year: "ABba".
        EXPECT_TRUE(core::store::ExistsByName(Path() + code + "ba"));
    }
}

// Renames AB, which the first test expects to find as "Azienda di prova", so this test has to stay
// after it.
TEST_F(Installer, ASecondRunLeavesEverythingAsItFoundIt) {
    OwnHandle handle(Path() + "dataz");
    ASSERT_EQ(handle.status(), 0);
    // The whole record is read first, so that the rewrite changes the name and puts the other
    // fields back as they were.
    core::CompanyRecord renamed = Read<core::CompanyRecord>("dataz", 0, "AB");
    renamed.companyName = "Alfa Srl";
    ASSERT_EQ(core::store::Rewrite("AB", renamed, handle), 0);
    handle.Close(0);
    OwnHandle counters(Path() + "2026ABpr");
    ASSERT_EQ(counters.status(), 0);
    // A counter added after the installation: it would be lost if the second run made the archive
    // afresh.
    ASSERT_EQ(core::store::Store("iv", core::CounterRecord{77, {}}, counters), 0);
    counters.Close(0);
    // Gives the second run one archive to make, beside those it has to leave alone.
    ASSERT_EQ(core::store::KillByName(Path() + "cpag"), 0);

    MessageRecorder messages;
    EXPECT_TRUE(tools::InstallCommonArchives(Path(), "2026"));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Read<core::CompanyRecord>("dataz", 0, "AB").companyName, "Alfa Srl");
    EXPECT_EQ(Read<core::CounterRecord>("2026ABpr", 0, "iv").counterValue, 77);
    // Still 380: the second run added no slots to the existing list.
    EXPECT_EQ(ScanArchive<core::CompanyRecord>("dataz", 0).ids.size(), 380);
    // Only the missing archive was made again.
    EXPECT_EQ(Read<core::PaymentTermRecord>("cpag", 0, "0001").description,
              "Rimessa diretta a vista");
}

}  // namespace
