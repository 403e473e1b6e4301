// A new company's creation, and the duplication of the company in use, stopped at any of
// their disk calls - the program killed after the call, or the call failing after it was done
// (a write refused before it is done is the fault loop's case, years_new_company_test.cpp) -
// in a forked child, as a workstation would be: a company the list holds always has its
// archives and records, an answer "failed" never leaves the slot holding the company, what a
// stopped creation or duplication left in its slot is never taken by the next one, and
// another office's files put in that slot afterwards are left as they are, byte for byte.
// What a stopped creation left is removed, and nothing else. Then two workstations making
// companies at once: two slots, each answer the list's.
#include <unistd.h>

#include <QFile>
#include <functional>
#include <memory>

#include "companies/company_duplication.h"
#include "companies/company_list.h"
#include "companies/new_company.h"
#include "companies/slot_archives.h"
#include "companies/slot_claim.h"
#include "core/company_year_archives.h"
#include "core/records/bank_records.h"
#include "core/records/company_year_records.h"
#include "core/records/vat_row_records.h"
#include "core/records/withholding_budget_records.h"
#include "isam/disk_calls.h"
#include "isam/fault_hook.h"
#include "stopped_child.h"
#include "support/child_process.h"
#include "years_helpers.h"

using namespace companies;
using namespace years_test;

namespace {

namespace store = core::store;
using isam::test::AtCall;

constexpr const char* kYear = "2023";

class NewCompanyStopsTest : public YearsTest {
public:
    // A way of making a company in a free slot: `run` makes the company named as given and
    // answers its result, `made` being the answer of success; `whole` tells whether a slot
    // holds all that the company should have.
    struct Making {
        std::function<std::int32_t(const QString& name)> run;
        std::int32_t made;
        std::function<bool(const QString& slot)> whole;
        QString year;  // of the archives made
    };

    // True when the slot's company has every archive of its first year, each with its first
    // records.
    static bool Whole(const QString& code) {
        for (const char* suffix :
             {"ct", "pc", "iv", "ia", "ic", "tt", "si", "sd", "sf", "cc", "cx", "ra", "pr"})
            if (!Exists(Archive(kYear, code, suffix))) return false;
        if (!Exists(core::gDataDir + code + "ba")) return false;
        core::CompanyYearRecord companyYear;
        core::VatBalancesRecord balances;
        core::BankAccountRecord cash;
        if (ReadFrom(Archive(kYear, code, "ct"), "1", companyYear) != 0 ||
            ReadFrom(Archive(kYear, code, "si"), "1", balances) != 0 ||
            ReadFrom(Archive(kYear, code, "cc"), core::kCashAccountId, cash) != 0 ||
            cash.description != core::kCashAccountDescription)
            return false;
        for (const QString& key : core::NewCompanyCounterKeys()) {
            const int expected = key == "conto" ? core::kNewCompanyChartCounter : 0;
            if (Counter(kYear, code, key.toLatin1().constData()) != expected) return false;
        }
        return true;
    }

protected:
    // Another office's year 2019 of `code`, put in the folder: its company-year record, a
    // chart with an entry and purchase lines; the paths of their files.
    static QStringList OtherOfficesYear(const QString& code) {
        const QString companyYear = Archive("2019", code, "ct");
        const QString chart = Archive("2019", code, "pc");
        const QString lines = Archive("2019", code, "ia");
        EXPECT_EQ(store::CreateByName<core::CompanyYearRecord>(companyYear), 0);
        EXPECT_EQ(store::CreateByName<core::ChartEntryRecord>(chart), 0);
        EXPECT_EQ(store::CreateByName<core::PurchaseVatRowRecord>(lines), 0);
        EXPECT_EQ(WriteTo(companyYear, "1", core::CompanyYearRecord{}), 0);
        EXPECT_EQ(WriteTo(chart, "00051", ChartEntry("Fornitori esteri", "m")), 0);
        core::PurchaseVatRowRecord line;
        line.documentNumber = "F/12";
        for (const char* id : {"00000001", "00000002"})
            EXPECT_EQ(WriteTo(lines, QString::fromLatin1(id), line), 0);
        return FilesOf({companyYear, chart, lines});
    }

    // Removes what the test put under `code` and what was made there: every archive of the
    // slot, and its record back to a slot never used.
    static void Forget(const QString& code) {
        for (const QString& archive : SlotArchivesOnDisk(code))
            EXPECT_EQ(store::KillByName(archive), 0) << archive.toStdString();
        EXPECT_EQ(store::Rewrite(code, core::CompanyRecord{}), 0);
    }

    // Whether the slot holds no archive of a year or of the company: a super-journal the
    // library left beside one is finished by the library at the next open.
    static bool NoArchives(const QString& code, const QString& year) {
        for (const char* suffix :
             {"ct", "pc", "iv", "ia", "ic", "tt", "si", "sd", "sf", "pr", "cc", "cx", "ra"})
            if (Exists(Archive(year, code, suffix))) return false;
        return !Exists(core::gDataDir + code + "ba");
    }


    // Another office's year put in the slot a killed creation left: the next creation passes
    // the slot over and leaves those files as they are, byte for byte. What was put there and
    // what was made are then taken away again.
    void PassedOverWithAnotherOfficesYear(const Making& making, const QString& slot,
                                          const QString& name) {
        const QStringList planted = OtherOfficesYear(slot);
        const Standing before = Look(planted);
        const QString next = ChooseNewCompanySlot();
        EXPECT_NE(next, slot) << "a slot with another office's files is passed over";
        ASSERT_EQ(making.run(name + QStringLiteral(" accanto")), making.made);
        EXPECT_EQ(Company(next).companyName, name + QStringLiteral(" accanto"));
        EXPECT_EQ(Look(planted), before) << "another office's files are left as they were";
        Forget(next);
        for (const char* suffix : {"ct", "pc", "ia"})
            EXPECT_EQ(store::KillByName(Archive("2019", slot, suffix)), 0);
    }

    // Runs `making` in a child stopped at each disk call in turn as `what` says (or with the
    // power cut at each sync in turn), until a run meets no more calls: a listed company is
    // always whole and answered made (or the child was killed), a free slot is never answered
    // made and holds nothing after a failure answered, and no message ever takes the
    // program's own files for an older copy; then a last run takes the slot the stopped ones
    // left and makes it whole.
    void EveryStop(const Making& making, AtCall what) {
        const char* stop = StopName(what);
        int calls = 0, free = 0, leftBeingMade = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE(::testing::Message() << stop << ", " << n);
            const QString slot = ChooseNewCompanySlot();
            ASSERT_FALSE(slot.isEmpty());
            const QString name = QStringLiteral("%1 %2").arg(stop).arg(n);
            bool hit = false;
            const std::int32_t result =
                RunStopped(Calls::Library, n, what, &hit, [&] { return making.run(name); });
            const core::CompanyRecord company = Company(slot);
            if (company.companyName == name) {
                EXPECT_TRUE(making.whole(slot)) << "a listed company has all it should";
                EXPECT_TRUE(result == ChildProcess::kGone || result == making.made)
                    << "a failure is never answered for a listed company";
            } else {
                ++free;
                EXPECT_TRUE(company.companyName.isEmpty());
                EXPECT_NE(result, making.made) << "a company answered made is listed";
                if (company.slotActive == core::CompanyRecord::kBeingMade) ++leftBeingMade;
                if (result != ChildProcess::kGone) {
                    EXPECT_TRUE(NoArchives(slot, making.year))
                        << "a failure removes what it made";
                    EXPECT_NE(company.slotActive, core::CompanyRecord::kBeingMade)
                        << "a failure gives the slot back";
                } else {
                    PassedOverWithAnotherOfficesYear(making, slot, name);
                }
                EXPECT_EQ(ChooseNewCompanySlot(), slot)
                    << "the slot, being made by no one, is the next creation's";
            }
            ExpectNoOlderState(messages);
            if (!hit) {
                EXPECT_EQ(result, making.made);
                calls = n - 1;
                break;
            }
        }
        EXPECT_GT(calls, 14) << stop << ": more calls than archives";
        EXPECT_GT(free, 0) << stop;
        if (what != AtCall::FailAfterDoing) {
            EXPECT_GT(leftBeingMade, 0) << "kills that left the slot being made";
        }
        EXPECT_EQ(core::store::CompanyInUse().companyName, "Azienda di prova");
        const QString slot = ChooseNewCompanySlot();
        // Within the 40 characters a company name holds.
        const QString last = (QStringLiteral("Ultima ") + stop).left(40);
        ASSERT_EQ(making.run(last), making.made);
        EXPECT_EQ(Company(slot).companyName, last);
        EXPECT_TRUE(making.whole(slot)) << stop;
    }
};

// A new company's creation.
const NewCompanyStopsTest::Making kNewCompany{
    .run =
        [](const QString& name) {
            return static_cast<std::int32_t>(
                CreateNewCompany(NewCompanyData{name, {}, {}, {}}, kYear));
        },
    .made = static_cast<std::int32_t>(NewCompanyResult::Created),
    .whole = [](const QString& slot) { return NewCompanyStopsTest::Whole(slot); },
    .year = kYear};

// Each way of stopping is a test of its own, so that they run side by side (tests/companies/
// CMakeLists.txt).
TEST_F(NewCompanyStopsTest, ACreationKilledAfterAnyDiskCallLeavesAWholeCompanyOrAFreeSlot) {
    EveryStop(kNewCompany, AtCall::KillAfterDoing);
}

TEST_F(NewCompanyStopsTest, ACreationWhoseDiskCallFailsLeavesAWholeCompanyOrAFreeSlot) {
    EveryStop(kNewCompany, AtCall::FailAfterDoing);
}

TEST_F(NewCompanyStopsTest, ACreationCutByThePowerAtAnySyncLeavesAWholeCompanyOrAFreeSlot) {
    EveryStop(kNewCompany, AtCall::CutPower);
}

class DuplicationStopsTest : public NewCompanyStopsTest {
protected:
    void SetUp() override {
        ASSERT_EQ(store::Add("00051", ChartEntry("Costi generali", "m")), 0);
        SetCounter("conto", 51);
    }

    // Whether the slot holds a whole copy of the company in use: the archives it has, no
    // other, the chart entry and the counter it was given.
    bool WholeCopy(const QString& code) {
        const QString year = data().year();
        for (const char* suffix :
             {"ct", "pc", "iv", "ia", "ic", "tt", "si", "sd", "sf", "pr", "cc", "cx", "ra"})
            if (Exists(Archive(year, "AB", suffix)) != Exists(Archive(year, code, suffix)))
                return false;
        if (Exists(core::gDataDir + "ABba") != Exists(core::gDataDir + code + "ba")) return false;
        core::ChartEntryRecord entry;
        return ReadFrom(Archive(year, code, "pc"), "00051", entry) == 0 &&
               entry.description == "Costi generali" && Counter(year, code, "conto") == 51;
    }

    // The duplication of the company in use.
    Making Duplication() {
        return {.run =
                    [](const QString& name) {
                        return static_cast<std::int32_t>(DuplicateCompany(name));
                    },
                .made = static_cast<std::int32_t>(DuplicationResult::Duplicated),
                .whole = [this](const QString& slot) { return WholeCopy(slot); },
                .year = data().year()};
    }

    enum class Kind { New, Duplicate };

    // Makes the company `name` as `kind` says: whether it was answered made, and its slot.
    static bool Make(Kind kind, const QString& name, QString* code) {
        if (kind == Kind::New)
            return CreateNewCompany(NewCompanyData{name, {}, {}, {}}, kYear, code) ==
                   NewCompanyResult::Created;
        return DuplicateCompany(name, code) == DuplicationResult::Duplicated;
    }

    // Whether the slot holds a whole company made as `kind` says.
    bool WholeAs(Kind kind, const QString& code) {
        return kind == Kind::New ? Whole(code) : WholeCopy(code);
    }
};

TEST_F(DuplicationStopsTest, ADuplicationKilledAfterAnyDiskCallLeavesAWholeCopyOrAFreeSlot) {
    EveryStop(Duplication(), AtCall::KillAfterDoing);
}

TEST_F(DuplicationStopsTest, ADuplicationWhoseDiskCallFailsLeavesAWholeCopyOrAFreeSlot) {
    EveryStop(Duplication(), AtCall::FailAfterDoing);
}

TEST_F(DuplicationStopsTest, ADuplicationCutByThePowerAtAnySyncLeavesAWholeCopyOrAFreeSlot) {
    EveryStop(Duplication(), AtCall::CutPower);
}

// The slot `code` as a creation killed after claiming it leaves it: being made - recording
// what it makes unless `recorded` is false, as an older claim did - its lock gone with the
// killed process.
void LeaveBeingMade(const QString& code, const SlotMaking& making, bool recorded = true) {
    core::CompanyRecord slot = Company(code);
    slot.slotActive = core::CompanyRecord::kBeingMade;
    if (recorded) RecordMaking(slot, making);
    ASSERT_EQ(store::Rewrite(code, slot), 0);
}

// Makes the archive `name`, which holds no record, one that a create left unfinished: its lock
// file and its database, no layout file.
void Unfinish(const QString& name) { ASSERT_TRUE(QFile::remove(name + ".ISM")); }

TEST_F(DuplicationStopsTest, ASlotIsTakenWithWhatItsStoppedCreationLeftOnlyWhenNothingElseStands) {
    using enum Kind;
    const QString year = data().year();
    // What a creation of `kind` stopped before its listing leaves in "AD": every archive,
    // some in the states it passes through - a create not finished, an archive without records.
    const auto leave = [&](Kind kind) {
        if (kind == New) {
            ASSERT_TRUE(core::CreateCompanyYearArchives(kYear, "AD"));
            ASSERT_EQ(store::KillByName(Archive(kYear, "AD", "ct")), 0);
            ASSERT_EQ(store::CreateByName<core::CompanyYearRecord>(Archive(kYear, "AD", "ct")), 0);
            Unfinish(Archive(kYear, "AD", "pc"));
            return;
        }
        for (const core::YearArchive& archive : core::kYearArchives) {
            if (!core::MadeWithTheYear(archive)) continue;
            ASSERT_EQ(store::CopyArchive(Archive(year, "AB", archive.suffix),
                                         Archive(year, "AD", archive.suffix)),
                      0);
        }
        ASSERT_EQ(store::KillByName(Archive(year, "AD", "ra")), 0);
        ASSERT_EQ(store::CreateByName<core::WithholdingTaxRecord>(Archive(year, "AD", "ra")), 0);
        Unfinish(Archive(year, "AD", "cx"));
    };
    const QString madeYear[] = {kYear, year};
    const struct {
        const char* what;
        Kind kind;
        std::function<void()> beside;  // what else is done, after what the creation left
        bool recorded;
        bool taken;
    } cases[] = {
        {"a new company's own archives", New, [] {}, true, true},
        {"beside them a create of another year not finished", New,
         [] {
             ASSERT_EQ(store::CreateByName<core::ChartEntryRecord>(Archive("2021", "AD", "pc")), 0);
             ASSERT_TRUE(QFile::remove(Archive("2021", "AD", "pc") + ".ISM"));
         },
         true, true},
        {"an entry more in its chart", New,
         [] {
             ASSERT_EQ(store::KillByName(Archive(kYear, "AD", "pc")), 0);
             ASSERT_EQ(store::CreateByName<core::ChartEntryRecord>(Archive(kYear, "AD", "pc")), 0);
             ASSERT_EQ(WriteTo(Archive(kYear, "AD", "pc"), "00051", ChartEntry("Resto", "c")), 0);
         },
         true, false},
        {"a counter moved on", New,
         [] {
             core::CounterRecord moved;
             moved.counterValue = 3;
             ASSERT_EQ(WriteTo(Archive(kYear, "AD", "pr"), "iv", moved), 0);
         },
         true, false},
        {"another year's archive", New,
         [] {
             ASSERT_EQ(store::CreateByName<core::CompanyYearRecord>(Archive("2021", "AD", "ct")),
                       0);
         },
         true, false},
        {"a slot that records nothing of its making", New, [] {}, false, false},
        {"a duplication's own copies", Duplicate, [] {}, true, true},
        {"its source's chart changed since", Duplicate,
         [] { ASSERT_EQ(store::Add("00052", ChartEntry("Spese", "m")), 0); }, true, false},
        {"a copy with an entry of its own", Duplicate,
         [&] {
             ASSERT_EQ(WriteTo(Archive(year, "AD", "pc"), "00099", ChartEntry("Resto", "c")), 0);
         },
         true, false},
    };
    // A create of another name that did not finish: no hindrance, and not the creation's.
    const QStringList unfinished = FilesOf({Archive("2021", "AD", "pc")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString made = madeYear[c.kind == New ? 0 : 1];
        LeaveBeingMade("AD", SlotMaking{made, c.kind == New ? QString() : QStringLiteral("AB")},
                       c.recorded);
        leave(c.kind);
        c.beside();
        const QStringList stood = FilesOf(SlotArchivesOnDisk("AD"));
        const Standing before = Look(stood);
        const Standing unfinishedBefore = Look(unfinished);

        QString code;
        ASSERT_TRUE(Make(c.kind, QStringLiteral("Dopo"), &code));
        EXPECT_TRUE(WholeAs(c.kind, code));
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(Look(unfinished), unfinishedBefore);
        if (c.taken) {
            EXPECT_EQ(code, "AD") << "the slot is taken, what its creation left made anew";
        } else {
            EXPECT_EQ(code, "AE") << "the slot is passed over";
            EXPECT_EQ(Look(stood), before) << "and everything under its code left as it stands";
        }
        // The source back as it was.
        store::Remove<core::ChartEntryRecord>(QStringLiteral("00052"));
        Forget("AD");
        Forget("AE");
    }
}

// Two workstations making companies: each a forked child on its own connections, as in the
// sweeps above.
class TwoWorkstationsTest : public DuplicationStopsTest {
protected:
    // A slot's code as one value through a pipe, and back; 0 for none.
    static std::int32_t Packed(const QString& code) {
        return code.size() == 2 ? code[0].unicode() * 256 + code[1].unicode() : 0;
    }
    static QString Unpacked(std::int32_t value) {
        return value == 0 ? QString() : QString(QChar(value / 256)) + QChar(value % 256);
    }

    // The slots left being made.
    static QStringList SlotsBeingMade() {
        QStringList codes;
        store::ForEachInOrder<core::CompanyRecord>(
            core::kIdIndex, [&](const core::CompanyRecord& slot, const QString& code) {
                if (slot.slotActive == core::CompanyRecord::kBeingMade) codes << code;
            });
        return codes;
    }
};

TEST_F(TwoWorkstationsTest, CompaniesMadeAtOnceTakeTwoSlotsAndAreListedWhole) {
    using enum Kind;
    const struct {
        Kind first, second;
        int delayMicroseconds;  // of the second's start after the first's
    } cases[] = {{New, New, 0},
                 {New, New, 300},
                 {New, New, 2000},
                 {Duplicate, Duplicate, 0},
                 {Duplicate, Duplicate, 1000},
                 {New, Duplicate, 0},
                 {Duplicate, New, 0},
                 {New, Duplicate, 3000},
                 {Duplicate, New, 500}};
    int round = 0;
    for (const auto& c : cases) {
        ++round;
        SCOPED_TRACE(::testing::Message() << "case " << round);
        const Kind kinds[] = {c.first, c.second};
        const QString names[] = {QStringLiteral("Prima %1").arg(round),
                                 QStringLiteral("Seconda %1").arg(round)};
        std::unique_ptr<ChildProcess> children[2];
        for (int i = 0; i < 2; ++i) {
            children[i] = std::make_unique<ChildProcess>([&, i](ChildProcess& self) {
                OpenOwnSession();
                self.Send(1);
                self.Receive();  // both start at once
                if (i == 1 && c.delayMicroseconds > 0) usleep(c.delayMicroseconds);
                QString code;
                const bool made = Make(kinds[i], names[i], &code);
                self.Send(made ? 1 : 0);
                self.Send(Packed(code));
            });
        }
        for (auto& child : children) ASSERT_EQ(child->Receive(), 1);
        for (auto& child : children) child->Send(1);
        QString codes[2];
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(children[i]->Receive(), 1) << qPrintable(names[i]) << ": no success is lost";
            codes[i] = Unpacked(children[i]->Receive());
            children[i]->Wait();
            EXPECT_EQ(Company(codes[i]).companyName, names[i]) << "the answer is the list's";
            EXPECT_TRUE(WholeAs(kinds[i], codes[i])) << qPrintable(names[i]);
            EXPECT_EQ(ListCompanyNames().count(names[i]), 1);
        }
        EXPECT_NE(codes[0], codes[1]);
        EXPECT_TRUE(SlotsBeingMade().isEmpty());
    }
}

TEST_F(TwoWorkstationsTest, ASlotBeingMadeIsLeftToItsWorkstationUntilItIsKilled) {
    const QStringList listed = ListCompanyNames();
    ChildProcess maker([&](ChildProcess& self) {
        OpenOwnSession();
        SlotClaim claim(QStringLiteral("In corso"), SlotMaking{kYear, {}}, {601, 608});
        // Its first archive, without its record as yet.
        store::CreateByName<core::CompanyYearRecord>(Archive(kYear, claim.code(), "ct"));
        self.Send(Packed(claim.code()));
        self.Receive();  // until it is killed
    });
    ASSERT_EQ(Unpacked(maker.Receive()), "AD");
    EXPECT_EQ(Company("AD").slotActive, core::CompanyRecord::kBeingMade);
    EXPECT_EQ(ListCompanyNames(), listed) << "the company choice does not offer it";

    QString code;
    ASSERT_TRUE(Make(Kind::New, QStringLiteral("Accanto"), &code));
    EXPECT_EQ(code, "AE");
    ASSERT_TRUE(Make(Kind::Duplicate, QStringLiteral("Copia accanto"), &code));
    EXPECT_EQ(code, "AF");
    EXPECT_TRUE(Exists(Archive(kYear, "AD", "ct"))) << "the other workstation's archive is kept";
    EXPECT_EQ(SlotsBeingMade(), QStringList{"AD"});

    maker.Kill();
    {
        const isam::testing::WriteFault fault(3, isam::kFailed);  // past the claim
        EXPECT_FALSE(Make(Kind::New, QStringLiteral("Fallita"), &code));
        EXPECT_TRUE(fault.hit());
    }
    EXPECT_EQ(Company("AD").slotActive, 0) << "a failed creation gives the slot back free";
    EXPECT_FALSE(messages.shown.empty());
    messages.shown.clear();
    ASSERT_TRUE(Make(Kind::New, QStringLiteral("Dopo"), &code));
    EXPECT_EQ(code, "AD") << "a killed workstation's slot is the next creation's";
    EXPECT_TRUE(Whole(code)) << "what the killed one left is made anew";
    EXPECT_TRUE(SlotsBeingMade().isEmpty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TwoWorkstationsTest, ANameListedMeanwhileByAnotherWorkstationIsRefusedAtTheListing) {
    ChildProcess maker([&](ChildProcess& self) {
        OpenOwnSession();
        std::int32_t answer = -1;
        {
            SlotClaim claim(QStringLiteral("Stessa"), SlotMaking{kYear, {}}, {601, 608});
            self.Send(Packed(claim.code()));
            self.Receive();  // the parent lists the same name meanwhile
            core::CompanyRecord company;
            company.companyName = QStringLiteral("Stessa");
            company.slotUsed = company.slotActive = 1;
            answer = static_cast<std::int32_t>(claim.List(company));
        }
        self.Send(answer);
    });
    ASSERT_EQ(Unpacked(maker.Receive()), "AD");
    QString code;
    ASSERT_TRUE(Make(Kind::New, QStringLiteral("Stessa"), &code));
    EXPECT_EQ(code, "AE");
    maker.Send(1);
    EXPECT_EQ(maker.Receive(), static_cast<std::int32_t>(SlotAnswer::NameTaken));
    maker.Wait();
    EXPECT_EQ(ListCompanyNames().count("Stessa"), 1);
    const core::CompanyRecord given = Company("AD");
    EXPECT_TRUE(given.companyName.isEmpty());
    EXPECT_EQ(given.slotUsed, 0) << "given back as it was";
    EXPECT_EQ(given.slotActive, 0);
    EXPECT_EQ(ChooseNewCompanySlot(), "AD");
}

}  // namespace
