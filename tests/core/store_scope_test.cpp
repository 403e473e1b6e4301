// The store's scope of archives: opens as the open procedures do, names a failed open, closes
// what it opened and reuses what stays open or an enclosing scope holds.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <map>

#include "core/archive_status.h"
#include "core/records/bank_records.h"
#include "core/records/codec.h"
#include "core/records/company_year_records.h"
#include "core/session.h"
#include "core/store/archive_by_name.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/store/raw_records.h"
#include "core/store/session_archives.h"
#include "core/store/session_closed.h"
#include "core/store/whole_archives.h"
#include "core/store/last_status.h"
#include "isam/isam.h"
#include "isam/warm_connections.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"

namespace {

namespace store = core::store;
using store::Archive;

// Whether the handle reads its archive (a closed handle answers kBadHandle).
bool Reads(std::int32_t handle) {
    // The records read are thrown away: the status alone gives the answer.
    std::map<QString, isam::Record> records;
    return store::ReadRawRecords(handle, records) == isam::kOk;
}

// The members are built before SetUp runs, so the recorder is already there when the session
// opens.
class StoreScope : public ::testing::Test {
protected:
    void SetUp() override { data.OpenSession("AB"); }
    DataDirFixture data;
    MessageRecorder messages;
};

TEST_F(StoreScope, OpensInTheOrderGivenAndClosesAtItsEnd) {
    std::vector<std::int32_t> handles;
    {
        const store::OpenArchives open({Archive::Counters, Archive::SalesVat, Archive::DocumentLines});
        ASSERT_TRUE(open.opened());
        EXPECT_EQ(open.status(), 0);
        EXPECT_FALSE(open.failed().has_value());
        // Copied out of the scope, because the old handles are needed after it has ended to see
        // whether they still read.
        handles = open.Handles();
        EXPECT_EQ(handles, (std::vector<std::int32_t>{
                               core::store::Handle(core::store::Archive::Counters),
                               core::store::Handle(core::store::Archive::SalesVat),
                               core::store::Handle(core::store::Archive::DocumentLines)}));
        EXPECT_TRUE(Reads(core::store::Handle(core::store::Archive::SalesVat)));
        EXPECT_TRUE(Reads(core::store::Handle(core::store::Archive::DocumentLines)));
    }
    EXPECT_FALSE(Reads(handles[1]));
    EXPECT_FALSE(Reads(handles[2]));
    EXPECT_TRUE(Reads(core::store::Handle(core::store::Archive::Counters)))
        << "the session's counters stay open";
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StoreScope, AFailedOpenAnswersItsStatusNamesItsArchiveAndClosesWhatWasOpened) {
    // The sales VAT archive is removed first, so that the second of the three opens below fails,
    // with one archive opened before it and one still to come.
    ASSERT_EQ(store::KillByName(core::YearArchiveName("iv")), 0);
    std::int32_t linesHandle = 0;
    {
        const store::OpenArchives open({Archive::DocumentLines, Archive::SalesVat, Archive::CustomerDeadlines});
        linesHandle = core::store::Handle(core::store::Archive::DocumentLines);
        EXPECT_FALSE(open.opened());
        EXPECT_EQ(open.status(), isam::kMissing);
        ASSERT_TRUE(open.failed().has_value());
        EXPECT_EQ(*open.failed(), Archive::SalesVat);
        EXPECT_EQ(store::Number(*open.failed()), core::kArchiveSalesVat);
        // Checked while the scope object is still alive, so the close is the failed open's own
        // work and not that of the scope's end.
        EXPECT_FALSE(Reads(linesHandle)) << "the lines, opened before, are closed at once";
    }
    // The open procedure's report: status 13, opening, "iva vendite", its position 25.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text,
              "Errore:  13\rOperazione: apertura file\rArchivio: iva vendite\rPosizione:  25");
}

TEST_F(StoreScope, AnInnerScopeReusesWhatTheOuterHoldsAndLeavesItOpen) {
    const store::OpenArchives outer({Archive::SalesVat});
    ASSERT_TRUE(outer.opened());
    const std::int32_t handle = core::store::Handle(core::store::Archive::SalesVat);
    {
        // One archive held by the outer scope and one by the session, neither opened by this
        // scope. Both must still read after the inner braces, or a nested operation would close
        // archives under its caller.
        const store::OpenArchives inner({Archive::SalesVat, Archive::Chart});
        ASSERT_TRUE(inner.opened());
        EXPECT_EQ(core::store::Handle(core::store::Archive::SalesVat), handle) << "not reopened";
    }
    EXPECT_TRUE(Reads(handle));
    EXPECT_TRUE(Reads(core::store::Handle(core::store::Archive::Chart)));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StoreScope, OpensTheBankArchivesCreatingThemWhenMissing) {
    // The results of the two removals are not checked, as an archive already absent suits the test
    // as well. The assertion on "cc" below makes sure that the open really has to create it.
    store::KillByName(core::YearArchiveName("cc"));
    store::KillByName(core::YearArchiveName("cx"));
    ASSERT_FALSE(store::ExistsByName(core::YearArchiveName("cc")));
    const store::OpenArchives open({Archive::BankAccounts, Archive::BankMovements});
    ASSERT_TRUE(open.opened());
    // Creating the bank accounts archive does more than make an empty file: the cash account is
    // already stored in it, with its fixed id and description.
    const auto cash = store::FindId<core::BankAccountRecord>(core::kCashAccountId);
    ASSERT_TRUE(cash);
    EXPECT_EQ(cash->description, core::kCashAccountDescription);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StoreScope, SessionArchivesClosedForTheScopeAreOpenedAgainAtItsEndOrAtTheirNextUse) {
    {
        // The first list gives the closes and the second the reopens, each archive with the
        // position its check reports. The orders differ here: the chart is closed first and
        // reopened last, at position 91.
        const store::SessionArchivesClosed closed({{Archive::Chart, 70}, {Archive::Counters, 71}},
                                                  {{Archive::Counters, 90}, {Archive::Chart, 91}});
        // While the scope lasts, asking for the handle does not bring the archive back, even
        // though its file is still there at this point. After the scope's end a use does reopen
        // it, as the last lines of this test show.
        EXPECT_FALSE(Reads(core::store::Handle(core::store::Archive::Chart)));
        EXPECT_FALSE(Reads(core::store::Handle(core::store::Archive::Counters)));
        EXPECT_TRUE(Reads(core::store::Handle(core::store::Archive::CompanyYear)))
            << "not in the list";
        // The chart cannot be opened again: its reopen is reported at its position.
        ASSERT_EQ(store::KillByName(core::YearArchiveName("pc")), 0);
    }
    EXPECT_TRUE(Reads(core::store::Handle(core::store::Archive::Counters)));
    // This is itself a use of the chart while its file is missing. It fails without a message of
    // its own, so the count below is still the two from the reopen at the scope's end.
    EXPECT_FALSE(Reads(core::store::Handle(core::store::Archive::Chart)));
    // The missing archive's two messages, the status check's last.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].text.endsWith("Posizione:  91")) << messages.shown[1].text.toStdString();
    // A use of it meanwhile is told in words, naming it; there again, it is opened at its next
    // use.
    messages.shown.clear();
    // The find shows nothing by itself; it carries the bad handle in its status, and the status
    // check on the next line turns that into the one message naming the archive.
    const auto entry = store::FindId<core::ChartEntryRecord>("00001");
    EXPECT_EQ(core::CheckStatus(entry.status, core::kOpRead, core::kArchiveChart, 92),
              isam::kBadHandle);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "L'archivio " + data.year() +
                                          "ABpc non si è potuto riaprire: scegliere di nuovo "
                                          "l'azienda (Azienda, \"Scelta azienda\").");
    ASSERT_EQ(store::CreateByName<core::ChartEntryRecord>(core::YearArchiveName("pc")), 0);
    // Nothing here opens the chart explicitly: with the file back in place, using it is enough.
    // The count below stays at one, so the late reopen is silent.
    EXPECT_TRUE(Reads(core::store::Handle(core::store::Archive::Chart)));
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(StoreScope, AnArchiveByNameIsOpenedOnItsOwnHandleAndClosedAtTheScopesEnd) {
    // Naming the year gives an archive apart from the session's own chart, though both hold the
    // same kind of record.
    const QString name = core::YearArchiveName("2023", "AB", "pc");
    ASSERT_EQ(store::CreateByName<core::ChartEntryRecord>(name), 0);
    std::int32_t handle = 0;
    {
        // The first of the two positions, 962, is the one a failed open reports, as the last check
        // of this test shows.
        const store::ArchiveByName chart(name, core::kArchiveChart, {962, 963});
        ASSERT_TRUE(chart.opened());
        handle = chart.handle();
        EXPECT_NE(handle, core::store::Handle(core::store::Archive::Chart));
        core::ChartEntryRecord entry;
        entry.description = "Cassa";
        EXPECT_EQ(store::Add("00001", entry, handle), 0);
        // Without a handle the find goes to the session's chart, so the entry just added through
        // the named archive's handle must not be found there.
        EXPECT_FALSE(store::FindId<core::ChartEntryRecord>("00001")) << "not the session's chart";
    }
    EXPECT_FALSE(Reads(handle));
    EXPECT_TRUE(messages.shown.empty());
    // A missing archive: reported at the open's position, or not at all for a probe.
    {
        // Empty positions make this a probe: the status still answers that the archive is missing,
        // but no message is shown. Both messages counted below therefore come from the second open
        // of the same name.
        const store::ArchiveByName probe(core::YearArchiveName("2022", "AB", "pc"), core::kArchiveChart, {});
        EXPECT_EQ(probe.status(), isam::kMissing);
        const store::ArchiveByName missing(core::YearArchiveName("2022", "AB", "pc"), core::kArchiveChart,
                                           {962, 963});
        EXPECT_FALSE(missing.opened());
    }
    // The missing archive's two messages, the status check's last.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].text.endsWith("Posizione:  962")) << messages.shown[1].text.toStdString();
}

}  // namespace

// The session's archives are closed and opened by hand (the company choice, the start), each
// with its check at the caller's position; a scope opened meanwhile uses the reopened handle.
TEST_F(StoreScope, TheSessionsArchivesCloseAndReopenWithTheirChecks) {
    // Kept from before the close, because asking for the handle again afterwards could reopen the
    // archive at its use and hide whether the close took place.
    const std::int32_t before = core::store::Handle(core::store::Archive::VatCodes);
    EXPECT_EQ(store::CloseForSession(Archive::VatCodes, 86), isam::kOk);
    EXPECT_FALSE(Reads(before));
    const QString dataDir = core::gDataDir;
    // Points the session at a folder the test never creates, so the open finds no archive while
    // the real file stays untouched.
    core::gDataDir = dataDir + QStringLiteral("elsewhere/");
    EXPECT_EQ(store::OpenForSession(Archive::VatCodes, 112), isam::kMissing);
    // Put back before the next ASSERT, which would leave the test on failure with the global still
    // changed. The EXPECT above does not return, so this line is reached even when it fails.
    core::gDataDir = dataDir;
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text,
              "Errore:  13\rOperazione: apertura file\rArchivio: codici iva\rPosizione:  112");
    ASSERT_EQ(store::OpenForSession(Archive::VatCodes, 112), isam::kOk);
    EXPECT_TRUE(Reads(core::store::Handle(core::store::Archive::VatCodes)));
    {
        // The archive was reopened by hand just above, so this scope finds it open and must not
        // close it at its end.
        const store::OpenArchives open({Archive::VatCodes});
        EXPECT_TRUE(open.opened());
    }
    EXPECT_TRUE(Reads(core::store::Handle(core::store::Archive::VatCodes)))
        << "a scope leaves the session's archive open";
    // Still the two messages of the failed open: neither the successful reopen nor the scope added
    // one.
    EXPECT_EQ(messages.shown.size(), 2u);
}
