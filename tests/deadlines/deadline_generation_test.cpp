// The deadline generation as a document save calls it: inside the save's batch and under its
// counter lock, the deadlines of the party's payment term under ids drawn from the counter.
#include "deadlines/deadline_generation.h"

#include "core/records/deadline_records.h"
#include "core/save_scope.h"
#include "core/store/archive_list.h"
#include "core/store/open_archives.h"
#include "deadlines_fixture.h"
#include "isam/isam.h"

namespace deadlines {
namespace {

// Both sides start with counters at different values, so a test can tell which one moved and which
// stayed put. GenerateDeadlines takes no side: it works it out from the party, while the side
// given to Generate picks just the lock, the batch and the archive to open. The two have to agree
// for the write to land in an open archive.
class GenerationTest : public DeadlinesTest {
protected:
    void SetUp() override {
        DeadlinesTest::SetUp();
        // Parties refer to their payment term by its description, not by an id, so these texts
        // must match terms present in the fresh data directory.
        AddParty("00042", "Rossi Mario", "c", "Ri.Ba. 30/60/90 gg. f.m.");
        AddParty("00043", "Bianchi Srl", "f", "Bonifico bancario 60 gg.");
        AddParty("00044", "Agente Verdi", "ag", "Rimessa diretta a vista");
        // A counter holds the last id given out: with 41 here, the next customer deadline is
        // "00000042".
        SetCounter("scaclird", 41);
        SetCounter("scafornrd", 7);
    }

    // What a document save does around the generation: the lock of the side's counter and one
    // batch over the counters and the side's deadline archive, committed when all went well.
    GenerationResult Generate(DeadlineSide side, const QString& party, double amount,
                              const QString& number = QStringLiteral("00017"),
                              const QString& date = QStringLiteral("20120315")) {
        // The archive is opened before the save and, being declared first, is closed after it. The
        // batch therefore ends while its archive is still open, whether by commit or by rollback.
        const core::store::OpenArchives open({SideArchive(side)});
        core::SaveScope save({CounterKey(side)},
                             {core::store::Archive::Counters, SideArchive(side)});
        EXPECT_TRUE(save.started());
        GenerationResult result = GenerateDeadlines(party, amount, number, date);
        // A non-zero status skips the commit, and the scope then drops the batch as it goes out of
        // use. Status 0 does not mean that deadlines were written: a missing term also gives 0,
        // and then an empty batch is committed.
        if (result.status == 0) {
            EXPECT_EQ(save.Commit(Info(side).archive, 0), 0);
        }
        return result;
    }
};

// 1000.00 in three gives 333.33 each, which adds up to 999.99; the missing cent goes to the first
// instalment, hence 333.34. The term counts months from 15 March and moves each date to the end of
// its month: 30 April, 31 May, 30 June.
TEST_F(GenerationTest, ACustomerDocumentGetsItsInstalmentsUnderTheNextIds) {
    const GenerationResult result = Generate(DeadlineSide::Customers, "Rossi Mario", 1000.00);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_EQ(result.ids, QStringList({"00000042", "00000043", "00000044"}));
    const std::vector<Deadline> stored = Stored(DeadlineSide::Customers);
    ASSERT_EQ(stored.size(), 3u);
    const char* dueDates[] = {"20120430", "20120531", "20120630"};
    const double amounts[] = {333.34, 333.33, 333.33};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stored[i].id, result.ids[i]);
        EXPECT_EQ(stored[i].documentNumber, "00017");
        EXPECT_EQ(stored[i].documentDate, "20120315");
        EXPECT_EQ(stored[i].partyCode, "00042");
        EXPECT_DOUBLE_EQ(stored[i].amount, amounts[i]);
        EXPECT_EQ(stored[i].dueDate, dueDates[i]);
        EXPECT_EQ(stored[i].paymentDate, "");
        // The key joins party code and due date, as in "0004220120430", and so has to agree with
        // both fields.
        EXPECT_EQ(stored[i].partyDueKey, QStringLiteral("00042") + dueDates[i]);
        EXPECT_EQ(stored[i].kind, "rb");
        EXPECT_EQ(stored[i].paymentMovementId, "");
    }
    // Three ids were drawn, 41 to 44. The supplier counter is checked as well, since a draw from
    // the wrong side would show there.
    EXPECT_EQ(CounterValue("scaclird"), 44);
    EXPECT_EQ(CounterValue("scafornrd"), 7);
    const core::CustomerDeadlineRecord raw = CustomerRecord("00000042");
    EXPECT_EQ(raw.reserved10, "");
    EXPECT_EQ(raw.reserved11, "");
    EXPECT_EQ(raw.reserved12, 0);
    EXPECT_EQ(raw.reserved13, 0);
    EXPECT_TRUE(messages->shown.empty());
}

// A supplier and an agent draw from the same counter, 7 to 8 and then 9, and share one archive.
// The 60 days of the bank transfer count as two months: 20 November gives 20 January, where
// counting days would give 19 January.
TEST_F(GenerationTest, SuppliersAndAgentsGoToTheSupplierArchive) {
    EXPECT_EQ(Generate(DeadlineSide::Suppliers, "Bianchi Srl", 250.50, "FT/9", "20131120").ids,
              QStringList({"00000008"}));
    EXPECT_EQ(Generate(DeadlineSide::Suppliers, "Agente Verdi", 80, "A-1", "20131120").ids,
              QStringList({"00000009"}));
    const std::vector<Deadline> stored = Stored(DeadlineSide::Suppliers);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].documentNumber, "FT/9");
    EXPECT_EQ(stored[0].dueDate, "20140120");
    EXPECT_EQ(stored[0].kind, "rd");
    EXPECT_EQ(stored[1].partyCode, "00044");
    EXPECT_EQ(stored[1].dueDate, "20131120");  // "a vista": the document date
    EXPECT_DOUBLE_EQ(stored[1].amount, 80);
    EXPECT_TRUE(Stored(DeadlineSide::Customers).empty());
    EXPECT_EQ(CounterValue("scafornrd"), 9);
    EXPECT_EQ(CounterValue("scaclird"), 41);
}

// The party's term has three instalments of kind "rb", but a negative amount sets the term aside:
// one deadline with the whole amount and kind "rd".
TEST_F(GenerationTest, ACreditNoteGetsOneDirectRemittanceOnTheDocumentDate) {
    const GenerationResult result = Generate(DeadlineSide::Customers, "Rossi Mario", -50.00);
    ASSERT_EQ(result.ids.size(), 1);
    const std::vector<Deadline> stored = Stored(DeadlineSide::Customers);
    EXPECT_DOUBLE_EQ(stored[0].amount, -50.00);
    EXPECT_EQ(stored[0].dueDate, "20120315");
    EXPECT_EQ(stored[0].kind, "rd");
}

// The first draw gives 42, the second finds 43 occupied and goes on to 44, the third gives 45. The
// counter ends at 45, not 44, because the number passed over is used up too. The archive then
// holds four deadlines, the three new ones and the one stored here.
TEST_F(GenerationTest, AnIdAlreadyTakenIsPassedOver) {
    Store(DeadlineSide::Customers, MakeDeadline("00000043", "00099", "1", 5, "20120101"));
    const GenerationResult result = Generate(DeadlineSide::Customers, "Rossi Mario", 1000.00);
    EXPECT_EQ(result.ids, QStringList({"00000042", "00000044", "00000045"}));
    EXPECT_EQ(Stored(DeadlineSide::Customers).size(), 4u);
    EXPECT_EQ(CounterValue("scaclird"), 45);
}

// The party names a term that is not registered. That is no failure of the save: the status stays
// 0 and the text comes back in the result for the caller to show later. No id is drawn, so the
// counter keeps its 41.
TEST_F(GenerationTest, AMissingTermIsToldByTheCallerAndWritesNothing) {
    AddParty("00050", "Neri Luca", "c", "Termine cancellato");
    const GenerationResult result = Generate(DeadlineSide::Customers, "Neri Luca", 100);
    EXPECT_EQ(result.status, 0) << "the document is saved without deadlines";
    EXPECT_EQ(result.message,
              "La condizione di pagamento Termine cancellato non risulta più registrata");
    EXPECT_TRUE(result.ids.isEmpty());
    EXPECT_TRUE(messages->shown.empty()) << "nothing is shown while the save holds its batch";
    EXPECT_TRUE(Stored(DeadlineSide::Customers).empty());
    EXPECT_EQ(CounterValue("scaclird"), 41);
}

// Three separate reasons to write nothing, and none of them gives a message: a party without a
// term, a term with an empty kind and no instalments, and a party of type "cc" whose term would
// otherwise yield a deadline.
TEST_F(GenerationTest, NoConditionADescriptionOnlyTermOrAnotherTypeWriteNothing) {
    AddTerm("Solo descrizione", "", 0, 0, 0);
    AddParty("00051", "Senza condizione", "c");
    AddParty("00052", "Solo descrizione Spa", "c", "Solo descrizione");
    AddParty("00053", "Spese varie", "cc", "Rimessa diretta a vista");
    for (const char* party : {"Senza condizione", "Solo descrizione Spa", "Spese varie"}) {
        SCOPED_TRACE(party);
        const GenerationResult result = Generate(DeadlineSide::Customers, party, 100);
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(result.message.isEmpty());
        EXPECT_TRUE(result.ids.isEmpty());
    }
    EXPECT_TRUE(Stored(DeadlineSide::Customers).empty());
    EXPECT_EQ(CounterValue("scaclird"), 41);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(GenerationTest, APartyNoLongerInTheChartIsAFailureTheSaveRollsBack) {
    GenerationResult result;
    {
        // The scopes are written out here instead of calling Generate, because the messages must
        // be looked at both inside the save and after it.
        const core::store::OpenArchives open({SideArchive(DeadlineSide::Customers)});
        core::SaveScope save({"scaclird"}, {core::store::Archive::Counters,
                                            core::store::Archive::CustomerDeadlines});
        result = GenerateDeadlines("Nessuno", 100, "1", "20120101");
        // The failure is already known at this point but is held back until the scope ends, so
        // that no message box waits on the user while the counter is locked.
        EXPECT_TRUE(messages->shown.empty());
    }
    EXPECT_EQ(result.status, isam::kNotFound);
    ASSERT_EQ(messages->shown.size(), 1u) << "reported once the save has let go";
    EXPECT_TRUE(messages->shown[0].text.contains("Posizione:  64"));
    EXPECT_TRUE(Stored(DeadlineSide::Customers).empty());
}

}  // namespace
}  // namespace deadlines
