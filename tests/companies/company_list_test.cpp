// The company list: the listing by name, and the free slot a new company's claim chooses in
// it (companies/slot_claim.h).
#include "companies/company_list.h"

#include <gtest/gtest.h>

#include "companies/slot_claim.h"
#include "core/session.h"
#include "core/store/record_locks.h"
#include "core/store/session_records.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/own_handle.h"

namespace companies {
namespace {

// Exercises name listing, lookup, free-slot choice and reload against a data folder opened on
// company "AB", with "AC" also listed. The slot tests change a slot's record through Fill or a
// direct rewrite, then ask ChooseFreeSlot again, so each expected code depends on the rewrites
// before it in the same test.
class CompanyList : public ::testing::Test {
protected:
    void SetUp() override { data.OpenSession("AB"); }
    void Fill(const QString& code, const QString& name, std::int16_t used) {
        core::CompanyRecord record;
        record.companyName = name;
        record.slotUsed = used;
        record.slotActive = name.isEmpty() ? 0 : 1;
        // The code must name a record the archive already holds, since Fill rewrites and never
        // adds. A failed assertion ends Fill alone, not the test that called it.
        ASSERT_TRUE(ReadCompanyByCode(code));
        ASSERT_EQ(RewriteCompany(code, record), 0);
    }
    DataDirFixture data;
};

TEST_F(CompanyList, NamesInNameOrderWithoutFreeSlots) {
    Fill("AF", "Bianchi Srl", 1);
    EXPECT_EQ(ListCompanyNames(),
              (QStringList{"Azienda AAAAAAAAA", "Azienda di prova", "Bianchi Srl"}));
}

TEST_F(CompanyList, FindsACompanyByNameWithItsCode) {
    const auto found = FindCompanyByName("Azienda AAAAAAAAA");
    ASSERT_TRUE(found);
    EXPECT_EQ(found.id, "AC");
    EXPECT_EQ(found->companyName, "Azienda AAAAAAAAA");
    const auto miss = FindCompanyByName("Nessuna");
    EXPECT_FALSE(miss);
    EXPECT_EQ(miss.status, isam::kNotFound);
}

TEST_F(CompanyList, NewCompaniesTakeNeverUsedSlotsBeforeFreedOnes) {
    EXPECT_EQ(ChooseFreeSlot(), "AD");
    Fill("AD", "Prima", 1);
    EXPECT_EQ(ChooseFreeSlot(), "AE");
    Fill("AE", "Seconda", 1);
    // The empty name makes slotActive 0 while slotUsed stays 1, so "AD" is free but used before,
    // and the untouched "AF" is preferred.
    Fill("AD", "", 1);  // the company of "AD" deleted
    EXPECT_EQ(ChooseFreeSlot(), "AF");
}

TEST_F(CompanyList, ASlotBeingMadeIsFreeOnlyOnceNoWorkstationHoldsIt) {
    const QStringList names = ListCompanyNames();
    core::CompanyRecord claimed;
    claimed.slotActive = core::CompanyRecord::kBeingMade;
    ASSERT_EQ(RewriteCompany("AD", claimed), 0);
    {
        const OwnHandle otherWorkstation(core::CommonArchiveName("dataz"));
        // The lock, not the record's state alone, keeps "AD" taken; it lasts until the handle's
        // block ends.
        ASSERT_EQ(core::store::TryLock(otherWorkstation, "AD"), 0);
        EXPECT_EQ(ChooseFreeSlot(), "AE");
        EXPECT_EQ(ListCompanyNames(), names);
    }  // its workstation ended without listing a company
    EXPECT_EQ(ChooseFreeSlot(), "AD");
}

TEST_F(CompanyList, TheCurrentCompanyIsReadBackByItsCode) {
    // The record kept is deliberately that of "AC" while the session is on "AB", so a reload that
    // followed the kept record would be caught.
    core::store::KeepCompanyInUse(*FindCompanyByName("Azienda AAAAAAAAA"));
    ReloadCurrentCompany();
    EXPECT_EQ(core::store::CompanyInUse().companyName, "Azienda di prova");
}

}  // namespace
}  // namespace companies
