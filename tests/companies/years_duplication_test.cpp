// The duplication of the company in use into a free slot, and a failed copy or slot write that
// leaves no half company behind.
#include <QLineEdit>
#include <QPushButton>

#include "companies/company_duplication.h"
#include "companies/windows/duplication_window.h"
#include "core/records/company_record.h"
#include "core/records/company_year_records.h"
#include "core/store/archive_list.h"
#include "isam/disk_calls.h"
#include "support/fixtures/write_faults.h"
#include "years_helpers.h"

using namespace companies;
using namespace years_test;

namespace {

// The company in use, AB, is duplicated into the free slot AD, through the DUPLICA window or by
// DuplicateCompany directly, and the outcome is read back from the archives and the slot's record.
// A success leaves an archive for each of these suffixes whose source exists, plus ADba, whose
// name carries no year. A failure leaves the slot free again and none of those archives readable
// under AD.
const char* const kYearSuffixes[] = {"ct", "pc", "iv", "ia", "ic", "tt", "si",
                                     "sd", "sf", "pr", "cc", "cx", "ra"};

// The added chart entry and the counter at 51 mark the source, so a real copy can be told from
// archives merely created under the new code.
class DuplicationTest : public YearsTest {
protected:
    void SetUp() override {
        ASSERT_EQ(core::store::Add("00051", ChartEntry("Costi generali", "m")), 0);
        SetCounter("conto", 51);
    }
};

TEST_F(DuplicationTest, TheWindowProposesTheNameAndCopiesEveryArchive) {
    DUPLICA window;
    EXPECT_EQ(window.text1->text(), "COPIA Azienda di prova");
    window.command1->click();
    // No answer is queued, yet the copy goes ahead: the recorder's default answer confirms.
    ASSERT_EQ(messages.texts(), std::vector<QString>{"Confermare l'operazione ?"});
    EXPECT_EQ(messages.shown[0].style, 292);
    EXPECT_EQ(window.result(), QDialog::Accepted);

    const core::CompanyRecord copy = Company("AD");
    EXPECT_EQ(copy.companyName, "COPIA Azienda di prova");
    EXPECT_TRUE(copy.address.isEmpty());
    EXPECT_EQ(copy.slotUsed, 1);
    EXPECT_EQ(copy.slotActive, 1);
    for (const char* suffix : kYearSuffixes)
        EXPECT_TRUE(Exists(Archive(data().year(), "AD", suffix))) << suffix;
    EXPECT_TRUE(Exists(core::gDataDir + "ADba"));
    core::ChartEntryRecord entry;
    EXPECT_EQ(ReadFrom(Archive(data().year(), "AD", "pc"), "00051", entry), 0);
    // Counter gives -1 when the record cannot be read, so 51 shows that the row itself came
    // across.
    EXPECT_EQ(Counter(data().year(), "AD", "conto"), 51);

    // The company in use stays current with its archives open.
    EXPECT_EQ(core::store::CompanyInUse().companyName, "Azienda di prova");
    EXPECT_EQ(ReadById("00051", entry), 0);
}

TEST_F(DuplicationTest, RefusalsWriteNothing) {
    DUPLICA window;
    window.text1->setText("Azienda AAAAAAAAA");
    window.command1->click();
    // Lower case and a trailing space still match the name, so the comparison ignores both. An
    // empty or blank name is refused before the confirmation, which is why those two clicks give
    // one message each: 2 + 2 + 1 + 1 + 1 makes the seven below.
    window.text1->setText("azienda aaaaaaaaa ");
    window.command1->click();
    window.text1->clear();
    window.command1->click();
    window.text1->setText("   ");
    window.command1->click();
    messages.answers = {core::kAnswerNo};
    window.text1->setText("Nuova");
    window.command1->click();
    EXPECT_EQ(messages.texts(),
              (std::vector<QString>{"Confermare l'operazione ?",
                                    "Archivi già creati con la stessa descrizione",
                                    "Confermare l'operazione ?",
                                    "Archivi già creati con la stessa descrizione",
                                    "Non è stata inserita la descrizione",
                                    "Non è stata inserita la descrizione",
                                    "Confermare l'operazione ?"}));
    EXPECT_TRUE(Company("AD").companyName.isEmpty());
    EXPECT_FALSE(Exists(Archive(data().year(), "AD", "ct")));
}

TEST_F(DuplicationTest, AFailedCopyRemovesTheCopiesAndFreesTheSlot) {
    {
        const isam::test::DiskCallShim shim;
        isam::test::PlanDiskCall(20, isam::test::AtCall::Refuse);  // amid the copies
        EXPECT_EQ(DuplicateCompany("Copia fallita"), DuplicationResult::CopyFailed);
        EXPECT_TRUE(isam::test::DiskCallHit());
        // The planned failure is lifted before the checks, which read the disk themselves.
        isam::test::StopDiskCalls();
    }
    EXPECT_FALSE(messages.shown.empty());
    for (const char* suffix : kYearSuffixes)
        EXPECT_FALSE(Exists(Archive(data().year(), "AD", suffix))) << suffix;
    EXPECT_FALSE(Exists(core::gDataDir + "ADba"));
    const core::CompanyRecord slot = Company("AD");
    EXPECT_TRUE(slot.companyName.isEmpty());
    EXPECT_EQ(slot.slotUsed, 0);
    EXPECT_EQ(core::store::CompanyInUse().companyName, "Azienda di prova");
    core::ChartEntryRecord entry;
    EXPECT_EQ(ReadById("00051", entry), 0);
}

TEST_F(DuplicationTest, ASourceArchiveNeverCreatedIsLeftOut) {
    // With the source's "ra" archive gone, the duplication skips it and goes on without a message,
    // rather than failing as a whole.
    ASSERT_EQ(core::store::KillByName(Archive(data().year(), "AB", "ra")), 0);
    QString code;
    EXPECT_EQ(DuplicateCompany("Senza ritenute", &code), DuplicationResult::Duplicated);
    EXPECT_EQ(code, "AD");
    EXPECT_FALSE(Exists(Archive(data().year(), "AD", "ra")));
    EXPECT_TRUE(Exists(Archive(data().year(), "AD", "cx")));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DuplicationTest, ASlotThatCannotBeListedLeavesNoCopyAndTheWindowKeepsTheName) {
    DUPLICA window;
    window.text1->setText("Copia Verdi");
    // The same window is clicked again in each round, so a retry depends on its text surviving the
    // failure. The messages are cleared at the end of a round so that back() gives the next
    // round's own refusal.
    FailEachWrite(4,  // the slot's claim and its listing, each with its commit
                  AcceptedByOk(window), [&] {
                      EXPECT_TRUE(Company("AD").companyName.isEmpty());
                      EXPECT_EQ(Company("AD").slotActive, 0) << "the slot is given back";
                      for (const char* suffix : kYearSuffixes)
                          EXPECT_FALSE(Exists(Archive(data().year(), "AD", suffix))) << suffix;
                      EXPECT_FALSE(Exists(core::gDataDir + "ADba"));
                      // back() must not be called on an empty list, so this check is a fatal one.
                      ASSERT_FALSE(messages.shown.empty());
                      EXPECT_EQ(messages.shown.back().text, "Duplicazione non effettuata");
                      EXPECT_EQ(window.text1->text(), "Copia Verdi");
                      messages.shown.clear();
                  });
    EXPECT_EQ(Company("AD").companyName, "Copia Verdi");
    EXPECT_TRUE(Exists(Archive(data().year(), "AD", "pc")));
}

}  // namespace
