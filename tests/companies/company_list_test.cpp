// The company list: the listing by name and the choice of the slot for a new company.
#include "companies/company_list.h"

#include "core/archive_access.h"
#include "core/archives.h"
#include "support/fixtures/data_dir_fixture.h"

#include <gtest/gtest.h>

namespace companies {
namespace {

class CompanyList : public ::testing::Test {
protected:
    void SetUp() override { data.OpenSession("AB"); }
    void Fill(const QString& code, const QString& name, std::int16_t used) {
        core::gCompanyWriteBuffer = core::CompanyRecord{};
        core::gCompanyWriteBuffer.companyName = name;
        core::gCompanyWriteBuffer.slotUsed = used;
        core::gCompanyWriteBuffer.slotActive = name.isEmpty() ? 0 : 1;
        core::CompanyRecord read;
        ASSERT_EQ(ReadCompanyByCode(code, read), 0);
        ASSERT_EQ(RewriteCompany(code), 0);
    }
    DataDirFixture data;
};

TEST_F(CompanyList, NamesInNameOrderWithoutFreeSlots) {
    Fill("AF", "Bianchi Srl", 1);
    EXPECT_EQ(ListCompanyNames(),
              (QStringList{"Azienda AAAAAAAAA", "Azienda di prova", "Bianchi Srl"}));
}

TEST_F(CompanyList, FindsACompanyByNameWithItsCode) {
    core::CompanyRecord record;
    QString code;
    ASSERT_TRUE(FindCompanyByName("Azienda AAAAAAAAA", record, code));
    EXPECT_EQ(code, "AC");
    EXPECT_FALSE(FindCompanyByName("Nessuna", record, code));
    EXPECT_EQ(code, "AC") << "a miss leaves the answer as it was";
}

TEST_F(CompanyList, NewCompaniesTakeNeverUsedSlotsBeforeFreedOnes) {
    EXPECT_EQ(ChooseFreeSlot(), "AD");
    Fill("AD", "Prima", 1);
    EXPECT_EQ(ChooseFreeSlot(), "AE");
    Fill("AE", "Seconda", 1);
    Fill("AD", "", 1);  // the company of "AD" deleted
    EXPECT_EQ(ChooseFreeSlot(), "AF");
}

TEST_F(CompanyList, TheCurrentCompanyIsReadBackByItsCode) {
    QString code;
    FindCompanyByName("Azienda AAAAAAAAA", core::gCompanyReadBuffer, code);
    ReloadCurrentCompany();
    EXPECT_EQ(core::gCompanyReadBuffer.companyName, "Azienda di prova");
}

}  // namespace
}  // namespace companies
