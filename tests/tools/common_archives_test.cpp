// The installer of the common archives: what a fresh data directory holds, and a second run
// that leaves everything as it found it.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/archive_access.h"
#include "core/records/records.h"
#include "support/fixtures/message_recorder.h"
#include "tools/common_archives.h"

namespace {

class Installer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        MessageRecorder messages;
        installed = tools::InstallCommonArchives(Path(), "2026");
        shownAtInstall = messages.shown.size();
    }
    static void TearDownTestSuite() { delete dir; }
    static QString Path() { return dir->path() + "/"; }

    // Every record of an archive in the order of a field: ids and second keys.
    struct Scan {
        QStringList ids;
        QStringList keys;
    };
    static Scan ScanArchive(const QString& name, int field) {
        Scan scan;
        std::int32_t handle = 0;
        EXPECT_EQ(core::OpenArchive(Path() + name, handle), 0) << name.toStdString();
        core::PositionBeforeFirst(handle, field);
        isam::Record raw;
        QString id, key;
        while (core::detail::GetRaw(handle, field, core::kReadNext, {}, raw, &id, &key) == 0) {
            scan.ids << id;
            scan.keys << key;
        }
        core::CloseArchive(handle);
        return scan;
    }
    template <class R>
    static R Read(const QString& name, int field, const QString& key) {
        R record;
        std::int32_t handle = 0;
        EXPECT_EQ(core::OpenArchive(Path() + name, handle), 0);
        EXPECT_EQ(core::ReadRecord(handle, field, core::kReadFind, key, record), 0)
            << key.toStdString();
        core::CloseArchive(handle);
        return record;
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
    ASSERT_EQ(codes.size(), 380);
    EXPECT_EQ(codes.first(), "AB");
    EXPECT_EQ(codes[99], "EZ");
    EXPECT_EQ(codes.last(), "ZZ");
    const QRegularExpression slotCode("^[ABCDEFGHILMNPQRSTUZ][BCDEFGHILMNOPQRSTUVZ]$");
    for (const QString& code : codes) EXPECT_TRUE(slotCode.match(code).hasMatch()) << code.toStdString();
    EXPECT_EQ(QStringList(codes).removeDuplicates(), 0);
    EXPECT_EQ(ScanArchive("dataz", 0).ids, codes);

    QStringList named;
    for (const QString& name : ScanArchive("dataz", 1).keys)
        if (!name.isEmpty()) named << name;
    EXPECT_EQ(named, (QStringList{"Azienda AAAAAAAAA", "Azienda di prova"}));
    const core::CompanyRecord ab = Read<core::CompanyRecord>("dataz", 0, "AB");
    EXPECT_EQ(ab.companyName, "Azienda di prova");
    EXPECT_EQ(ab.slotUsed, 1);
    EXPECT_EQ(ab.slotActive, 1);
    EXPECT_EQ(ab.password, "");
    const core::CompanyRecord ad = Read<core::CompanyRecord>("dataz", 0, "AD");
    EXPECT_EQ(ad.companyName, "");
    EXPECT_EQ(ad.slotUsed, 0);
    EXPECT_EQ(ad.slotActive, 0);
}

TEST_F(Installer, VatCodesPaymentTermsAndParameters) {
    const Scan vat = ScanArchive("civa", 0);
    ASSERT_EQ(vat.ids.size(), 25);
    EXPECT_EQ(vat.ids.first(), "0");
    EXPECT_EQ(vat.ids.last(), "24");
    int nonDeductible = 0;
    QStringList codes;
    for (int i = 0; i < 25; ++i) {
        const core::VatCodeRecord row = Read<core::VatCodeRecord>("civa", 0, core::VatCodeRowId(i));
        if (row.nonDeductiblePercent == 100) ++nonDeductible;
        if (!row.code.isEmpty()) codes << row.code.toUpper();
    }
    EXPECT_EQ(nonDeductible, 1);
    EXPECT_EQ(codes.removeDuplicates(), 0);
    for (const auto& [code, rate] : {std::pair{"22", 22.0}, {"10", 10.0}, {"5", 5.0}, {"4", 4.0}})
        EXPECT_EQ(Read<core::VatCodeRecord>("civa", 1, code).rate, rate) << code;
    EXPECT_EQ(Read<core::VatCodeRecord>("civa", 1, "N4").description, "Esente art. 10");

    const core::PaymentTermRecord sight =
        Read<core::PaymentTermRecord>("cpag", 1, "Rimessa diretta a vista");
    EXPECT_EQ(sight.kind, "rd");
    EXPECT_EQ(sight.instalments, 0);
    EXPECT_GE(ScanArchive("cpag", 0).ids.size(), 8);
    EXPECT_EQ(ScanArchive("cpag", 0).ids.first(), "0001");

    const core::ParametersRecord parameters = Read<core::ParametersRecord>("param", 0, "1");
    EXPECT_EQ(parameters.initialised, 0);
    EXPECT_EQ(parameters.printFontName, "Courier New");
    EXPECT_EQ(parameters.previewZoom, "100");

    EXPECT_TRUE(ScanArchive("gg", 0).ids.isEmpty());
    EXPECT_TRUE(ScanArchive("nn", 0).ids.isEmpty());
    EXPECT_EQ(ScanArchive("parnot", 0).ids, QStringList{"1"});
    EXPECT_EQ(Read<core::NotesParametersRecord>("parnot", 0, "1").notebookTabLabel[1], "Generale");
}

TEST_F(Installer, TheInstalledCompaniesHaveTheirYear) {
    for (const char* code : {"AB", "AC"}) {
        EXPECT_EQ(Read<core::CounterRecord>(QString("2026%1pr").arg(code), 0, "conto").counterValue,
                  50);
        EXPECT_EQ(ScanArchive(QString("2026%1ct").arg(code), 0).ids, QStringList{"1"});
        EXPECT_EQ(ScanArchive(QString("2026%1cc").arg(code), 0).ids, QStringList{"99999"});
        EXPECT_TRUE(core::ArchiveExists(Path() + code + "ba"));
    }
}

TEST_F(Installer, ASecondRunLeavesEverythingAsItFoundIt) {
    std::int32_t handle = 0;
    ASSERT_EQ(core::OpenArchive(Path() + "dataz", handle), 0);
    core::CompanyRecord renamed = Read<core::CompanyRecord>("dataz", 0, "AB");
    renamed.companyName = "Alfa Srl";
    ASSERT_EQ(core::WriteRecord(handle, "AB", renamed, core::kWriteRewrite), 0);
    core::CloseArchive(handle);
    ASSERT_EQ(core::OpenArchive(Path() + "2026ABpr", handle), 0);
    ASSERT_EQ(core::WriteRecord(handle, "iv", core::CounterRecord{77, {}}, core::kWriteStore), 0);
    core::CloseArchive(handle);
    ASSERT_EQ(core::KillArchive(Path() + "cpag"), 0);

    MessageRecorder messages;
    EXPECT_TRUE(tools::InstallCommonArchives(Path(), "2026"));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Read<core::CompanyRecord>("dataz", 0, "AB").companyName, "Alfa Srl");
    EXPECT_EQ(Read<core::CounterRecord>("2026ABpr", 0, "iv").counterValue, 77);
    EXPECT_EQ(ScanArchive("dataz", 0).ids.size(), 380);
    // Only the missing archive was made again.
    EXPECT_EQ(Read<core::PaymentTermRecord>("cpag", 0, "0001").description,
              "Rimessa diretta a vista");
}

}  // namespace
