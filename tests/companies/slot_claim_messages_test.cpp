// A new company's creation or a duplication that fails while making its archives tells the
// failure only once its slot's claim has ended: when the message is shown, the slot is given
// back and its record lock is free for another workstation, so that no workstation waits on a
// person reading a message.
#include <functional>

#include "companies/company_duplication.h"
#include "companies/new_company.h"
#include "companies/slot_claim.h"
#include "core/records/company_record.h"
#include "core/session.h"
#include "core/store/record_locks.h"
#include "isam/disk_calls.h"
#include "isam/fault_hook.h"
#include "isam/isam.h"
#include "support/fixtures/own_handle.h"
#include "years_helpers.h"

using namespace companies;
using namespace years_test;

namespace {

class SlotClaimMessagesTest : public YearsTest {};

TEST_F(SlotClaimMessagesTest, AFailedMakingIsToldOnlyOnceTheSlotIsGivenBackAndReleased) {
    struct Case {
        const char* name;
        std::function<bool()> failed;  // runs the operation with its fault: true when it failed
    };
    const Case cases[] = {
        {"new company, the first record of its archives refused",
         [] {
             const isam::testing::WriteFault fault(3, isam::kFailed);  // after the claim's two
             NewCompanyData data;
             data.name = QStringLiteral("Rossi Srl");
             return CreateNewCompany(data, QStringLiteral("2023")) == NewCompanyResult::Failed &&
                    fault.hit();
         }},
        {"duplication, a copy refused",
         [] {
             const isam::test::DiskCallShim shim;
             isam::test::PlanDiskCall(20, isam::test::AtCall::Refuse);  // amid the copies
             const bool failed = DuplicateCompany(QStringLiteral("Copia fallita")) ==
                                     DuplicationResult::CopyFailed &&
                                 isam::test::DiskCallHit();
             isam::test::StopDiskCalls();
             return failed;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int shown = 0;
        messages.whileShown = [&](const MessageRecorder::Shown&) {
            ++shown;
            const OwnHandle otherWorkstation(core::CommonArchiveName("dataz"));
            EXPECT_EQ(core::store::TryLock(otherWorkstation, "AD"), isam::kOk)
                << "the slot's lock is held while a message waits";
            core::store::Unlock(otherWorkstation, "AD");
            const core::CompanyRecord slot = Company("AD");
            EXPECT_EQ(slot.slotActive, 0) << "the slot is given back before the message";
            EXPECT_FALSE(SlotBeingMade(slot, "AD"));
        };
        EXPECT_TRUE(c.failed());
        EXPECT_GE(shown, 1) << "the failure is told";
        messages.whileShown = nullptr;
        messages.shown.clear();
        EXPECT_TRUE(Company("AD").companyName.isEmpty());
        EXPECT_FALSE(Exists(core::gDataDir + "ADba"));
    }
}

}  // namespace
