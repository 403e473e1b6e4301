// The payment reminder letters SOLL: the deadlines taken, the letter's lines, one document per
// letter, and the store of the letter's text in the parameters.
#include "party_prints/reminder_letter.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include "core/records/codec.h"
#include "core/records/company_year_records.h"
#include "core/records/parameters_record.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/store/session_records.h"
#include "core/value_domains.h"
#include "isam/isam.h"
#include "party_prints/letter_store.h"
#include "party_prints/windows/reminder_letter_window.h"
#include "party_prints_fixture.h"
#include "platform/masked_edit.h"
#include "platform/number_edit.h"
#include "platform/print_document.h"
#include "platform/print_render.h"
#include "support/fixtures/record_reads.h"
#include "support/fixtures/write_faults.h"
#include "support/pdf_text.h"

namespace {

using namespace party_prints;

// The left margin of the letter's date, body and table.
const QString kTen(10, ' ');
// The indent of the addressee's block.
const QString kFifty(50, ' ');
// The table's amount column holds the widest amount of a deadline after a blank: 8 wider than
// the design's 14, and the rules with it.
const QString kGrowth(8, ' ');
// The 58 marks equal the length of a table row: number 10, gap 3, date 10, amount 22, gap 3, due
// date 10.
const QString kRule = kTen + "   " + QString(50 + 8, QChar(0x00AF));

// Reads record "1" from the archive itself, so a test sees what was really stored and not the
// session's copy. The archive is open just for the read.
core::ParametersRecord StoredParameters() {
    core::store::OpenArchives parametersOpen({core::store::Archive::Parameters});
    core::ParametersRecord record;
    EXPECT_EQ(ReadById("1", record), 0);
    parametersOpen.Close();
    return record;
}

// Puts a prepared record in place before the window is made, opening and closing the archive on
// its own like StoredParameters.
void StoreParameters(const core::ParametersRecord& record) {
    core::store::OpenArchives parametersOpen({core::store::Archive::Parameters});
    ASSERT_EQ(core::store::Store("1", record), 0);
    parametersOpen.Close();
}

class ReminderLetterTest : public PartyPrintsTest {
protected:
    // One customer with a full address and one supplier, who must never get a letter even when
    // asked for by name.
    void SetUp() override {
        PartyPrintsTest::SetUp();
        AddParty({.id = "00012", .name = "BIANCHI SPA", .postCode = "20100", .town = "MILANO",
                  .province = "MI", .address = "VIA ROMA 1"});
        AddParty({.id = "00013", .name = "NERI", .type = "f"});
    }

    // The example: (a) and (b) due by 15/02/2024, (c) the day after, (d) paid.
    void AddExample() {
        AddDeadline("00000001", "00012", "000123", "20240115", 1234.50, "20240215");
        // Added second but due first, so the letter must reorder them. The number also tests the
        // shortening: "2024/45" prints as "24/45", and "000123" above as "123".
        AddDeadline("00000002", "00012", "2024/45", "20240120", 100.00, "20240210");
        AddDeadline("00000003", "00012", "7", "20240120", 50.00, "20240216");
        AddDeadline("00000004", "00012", "8", "20240101", 70.00, "20240201", "20240205");
    }

    // CollectOpenDeadlines reads through the customer deadline archive, which is opened around the
    // call. `cutOff` is a "yyyymmdd" key like the stored dates, and a deadline due on that very
    // day is taken.
    OpenDeadlines Collect(const QString& id, const QString& cutOff) {
        core::store::OpenArchives customerDeadlinesOpen({core::store::Archive::CustomerDeadlines});
        OpenDeadlines deadlines;
        EXPECT_TRUE(CollectOpenDeadlines(id, cutOff, deadlines));
        customerDeadlinesOpen.Close();
        return deadlines;
    }

    // A window with the letter filled in: skip 2, body lines "Riga N".
    std::unique_ptr<SOLL> Window(const QString& customer) {
        // text2 is the last due date taken, text3 the date printed on the letter and text4 the
        // number of empty lines above it. The body fields count from 1 to 12.
        auto window = std::make_unique<SOLL>();
        window->text1->setText(customer);
        window->text2->setText("15/02/2024");
        window->text3->setText("01/03/2024");
        window->text4->setText("2");
        for (int i = 1; i <= 12; ++i) window->Testo[i]->setText(QStringLiteral("Riga %1").arg(i));
        return window;
    }
};

TEST_F(ReminderLetterTest, TheExampleLetterInFullAndTheTextStored) {
    AddExample();
    core::ParametersRecord before = StoredParameters();
    before.reminderLetterLines[0] = "zero";
    before.reminderLetterLines[13] = "tredici";
    before.reservedTexts3[2] = "altro";
    before.reservedBlock[1] = 7;
    before.linesPerPage = 61;
    StoreParameters(before);

    auto window = Window("BIANCHI SPA");
    window->command1Click();
    ASSERT_EQ(printed.size(), 1u);
    // Two skipped lines, the date, four lines of address and four empty ones; the body follows.
    QStringList expected = {"", "", kTen + "01/03/2024", kFifty + "Spett.",
                            kFifty + "BIANCHI SPA", kFifty + "VIA ROMA 1",
                            kFifty + "20100 MILANO  MI", "", "", "", ""};
    for (int i = 1; i <= 12; ++i) expected << kTen + QStringLiteral("Riga %1").arg(i);
    // After three empty lines comes the table in order of due date, 10/02 before 15/02. Deadline
    // 7, due on 16/02, and the paid one are missing, so the total is 100,00 + 1.234,50.
    expected << ""
             << ""
             << "" << kRule
             << kTen + "     N.Fatt.  Data     " + kGrowth + "       Importo   Scadenza"
             << kTen + "     24/45   20/01/2024" + kGrowth + "        100,00   10/02/2024"
             << kTen + "       123   15/01/2024" + kGrowth + "      1.234,50   15/02/2024" << kRule
             << kTen + "   Totale: 1.334,50";
    EXPECT_EQ(Texts(printed[0]), expected);
    EXPECT_EQ(printed[0].PageCount(), 1);
    EXPECT_TRUE(messages->shown.empty());
    QTemporaryDir folder;
    const QString pdf = folder.filePath("lettera.pdf");
    ASSERT_TRUE(platform::WritePdf(printed[0], pdf));
    const QStringList pages = testsupport::PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (const char* text : {"Spett.", "BIANCHI SPA", "MILANO", "Riga 12", "N.Fatt.", "Scadenza",
                             "1.234,50", "Totale: 1.334,50"})
        EXPECT_TRUE(pages[0].contains(text)) << text << "\n" << pages[0].toStdString();

    // The expected record is the old one with twelve lines and the skip changed; comparing the
    // encoded forms covers the other fields without naming them.
    core::ParametersRecord after = before;
    for (int i = 1; i <= 12; ++i) after.reminderLetterLines[i] = QStringLiteral("Riga %1").arg(i);
    after.reminderLetterSkipLines = 2;
    const core::ParametersRecord stored = StoredParameters();
    EXPECT_EQ(core::records::Encode(stored), core::records::Encode(after));
    // The session's copy must follow the archive, because the next window takes its proposal from
    // the session's side without a new login.
    EXPECT_EQ(core::store::SessionParameters().reminderLetterLines[12], "Riga 12");
    // The next opening proposes the letter stored.
    SOLL reopened;
    EXPECT_EQ(reopened.Testo[5]->text(), "Riga 5");
    EXPECT_EQ(reopened.text4->text(), "2");
}

// Covers how amounts are rounded, when a total is printed and how the amount column behaves at its
// limits.
TEST_F(ReminderLetterTest, RowsTotalsAndWideAmounts) {
    struct Case {
        std::vector<double> amounts;
        int rows;
        QString total;  // "" for no total line
    } cases[] = {
        {{10.004, 10.004, 10.004}, 3, "30,00"},
        {{123456789.00}, 1, ""},
        {std::vector<double>(250, 1.0), 250, "250,00"},
    };
    int id = 0;
    int party = 20;
    for (const Case& c : cases) {
        // A party code of its own per case keeps the earlier cases' deadlines out of the count,
        // while `id` runs on so that no record key is used twice.
        const QString partyId = QString::number(party++).rightJustified(5, '0');
        for (double amount : c.amounts)
        {
            ++id;
            AddDeadline(QString::number(id).rightJustified(8, '0'), partyId,
                        QString::number(id), "20240110", amount, "20240201");
        }
        const OpenDeadlines deadlines = Collect(partyId, "20240215");
        EXPECT_EQ(deadlines.count, c.rows);
        EXPECT_EQ(deadlines.rows.size(), c.rows);
        core::ChartEntryRecord customer;
        const QStringList lines = ReminderLetterLines(customer, deadlines, {});
        // Without a total the letter ends with the rule that closes the table.
        EXPECT_EQ(lines.last() == kRule, c.total.isEmpty());
        if (!c.total.isEmpty()) {
            EXPECT_EQ(lines.last(), kTen + "   Totale: " + c.total);
        }
    }
    // This amount has 14 characters, just the design's width, so the eight extra places stay blank
    // in front of it.
    EXPECT_EQ(
        DeadlineRowText("1", "20240110", platform::Currency::FromCents(12345678900), "20240201"),
        "         1   10/01/2024" + kGrowth + "123.456.789,00   01/02/2024");
    // The widest amount of a deadline, whole after a blank, keeps the due date in its column.
    EXPECT_EQ(
        DeadlineRowText("1", "20240110", -core::LargestValue(core::Domain::Total), "20240201"),
        "         1   10/01/2024 -9.999.999.999.999,99   01/02/2024");
}

TEST_F(ReminderLetterTest, ALongLetterGoesOnOnFurtherSheetsLineByLine) {
    // Same party and same due date throughout, so the rows can only keep the order in which they
    // were added.
    for (int i = 1; i <= 250; ++i)
        AddDeadline(QString::number(i).rightJustified(8, '0'), "00012", QString::number(i),
                    "20240110", 1.0, "20240201");
    auto window = Window("BIANCHI SPA");
    window->command1Click();
    ASSERT_EQ(printed.size(), 1u);
    const platform::PrintDocument& document = printed[0];
    EXPECT_GE(document.PageCount(), 4);
    QStringList texts;
    // Joins the sheets into one run of lines, so that a line lost or doubled at a page break shows
    // in the count and the order below.
    for (const platform::PrintPage& page : document.pages) {
        texts << page.Texts();
        // Every sheet keeps the font's own line pitch.
        for (std::size_t i = 1; i < page.lines.size(); ++i) {
            const double height = platform::MeasureLine(page.lines[i - 1].font).height;
            ASSERT_GE(page.lines[i].top - page.lines[i - 1].top, height - 1e-6);
        }
    }
    // Skipped lines, date, address, gap, body, gap, rule with column titles, rows, and rule with
    // total: 282 minus nothing repeated, since further sheets carry no heading of their own.
    EXPECT_EQ(texts.size(), 2 + 1 + 4 + 4 + 12 + 3 + 2 + 250 + 2);
    // The rows start at 28, after 2 + 1 + 4 + 4 + 12 + 3 + 2 lines.
    EXPECT_EQ(
        texts.mid(28, 2),
        QStringList({kTen + "         1   10/01/2024" + kGrowth + "          1,00   01/02/2024",
                     kTen + "         2   10/01/2024" + kGrowth + "          1,00   01/02/2024"}));
    EXPECT_EQ(texts.last(), kTen + "   Totale: 250,00");
}

// A missing archive must not pass for a customer without deadlines: nothing is printed and the
// failure is told, yet the letter's text is still stored.
TEST_F(ReminderLetterTest, WithoutTheDeadlineArchiveNoLetterGoesOut) {
    AddExample();
    // A second customer with a deadline gives the general run two chances to repeat the message.
    AddParty({.id = "00014", .name = "ALFA"});
    AddDeadline("00000010", "00014", "9", "20240110", 5, "20240110");
    for (const char* extension : {".ISM", ".ISD", ".ISF"})
        QFile::remove(core::YearArchiveName("sd") + extension);
    std::vector<std::size_t> told;
    for (bool general : {false, true}) {
        SCOPED_TRACE(general);
        messages->shown.clear();
        auto window = Window("BIANCHI SPA");
        // A different number in each run, so the check at the end proves that this run stored its
        // text and does not find the previous one's.
        window->text4->setText(general ? "4" : "3");
        window->Option2->setChecked(general);
        window->command1Click();
        EXPECT_TRUE(printed.empty());
        // The opening's failure only: once, whatever the number of customers.
        ASSERT_FALSE(messages->shown.empty());
        for (const auto& message : messages->shown) EXPECT_NE(message.text, "Non ci sono scadenze.");
        told.push_back(messages->shown.size());
        EXPECT_EQ(StoredParameters().reminderLetterSkipLines, general ? 4 : 3);
    }
    // As many messages for the whole chart as for one customer.
    EXPECT_EQ(told[0], told[1]);
}

TEST_F(ReminderLetterTest, ADeadlineThatCannotBeReadStopsItsLetterOnly) {
    AddExample();
    AddParty({.id = "00014", .name = "ALFA"});
    AddDeadline("00000010", "00014", "9", "20240110", 5, "20240110");
    // The damaged record belongs to BIANCHI SPA, whose letter is dropped whole rather than sent
    // with a deadline short.
    DamageDeadline("00000002");  // BIANCHI SPA's of 10/02
    for (bool general : {false, true}) {
        SCOPED_TRACE(general);
        messages->shown.clear();
        printed.clear();
        auto window = Window("BIANCHI SPA");
        window->Option2->setChecked(general);
        window->command1Click();
        // The single run has no other customer to print; the general one still prints ALFA's
        // letter.
        ASSERT_EQ(printed.size(), general ? 1u : 0u);
        if (general) {
            EXPECT_EQ(Texts(printed[0])[4], kFifty + "ALFA");
        }
        // One message in both modes: the failure is neither repeated nor followed by a notice that
        // there are no deadlines.
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_TRUE(messages->shown[0].text.contains("1703")) << messages->shown[0].text.toStdString();
    }
}

TEST_F(ReminderLetterTest, TheKeypadDecimalKeyTypesACommaInEveryField) {
    SOLL window;
    // The first and last body lines and the customer field stand for the rest. setText leaves the
    // cursor at the end, so the comma lands after "12".
    for (QLineEdit* field : {window.Testo[1], window.Testo[12], window.text1}) {
        field->setText("12");
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Period, Qt::KeypadModifier, ".");
        QApplication::sendEvent(field, &key);
        EXPECT_EQ(field->text(), "12,") << field->objectName().toStdString();
    }
}

TEST_F(ReminderLetterTest, GeneralModeOneDocumentPerLetter) {
    AddExample();
    AddParty({.id = "00014", .name = "ALFA", .address = "VIA X", .name2 = "DI ROSSI"});
    // ZETA has no deadline and is passed over without a message, as long as somebody else gets a
    // letter.
    AddParty({.id = "00015", .name = "ZETA"});
    AddDeadline("00000010", "00014", "9", "20240110", 5, "20240110");
    AddDeadline("00000011", "00013", "9", "20240110", 5, "20240110");  // the supplier's
    // The customer field may stay empty here, because the general mode goes through the chart and
    // disables it.
    auto window = Window("");
    window->Option2->setChecked(true);
    EXPECT_FALSE(window->text1->isEnabled());
    window->Check1->setChecked(true);
    window->command1Click();
    ASSERT_EQ(previewed.size(), 2u);
    EXPECT_TRUE(printed.empty());
    // Letters come in order of name, ALFA before BIANCHI SPA, though BIANCHI SPA was added first.
    // The second name takes the line under the first.
    EXPECT_EQ(Texts(previewed[0])[4], kFifty + "ALFA");
    EXPECT_EQ(Texts(previewed[0])[5], kFifty + "DI ROSSI");
    EXPECT_EQ(Texts(previewed[1])[4], kFifty + "BIANCHI SPA");
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(StoredParameters().reminderLetterLines[1], "Riga 1");
}

TEST_F(ReminderLetterTest, GeneralModeWithoutDeadlinesSaysSoAndStoresTheText) {
    auto window = Window("");
    window->Option2->setChecked(true);
    window->command1Click();
    EXPECT_TRUE(printed.empty());
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, "Non ci sono scadenze.");
    EXPECT_EQ(messages->shown[0].style, 64);
    EXPECT_EQ(messages->shown[0].title, "Vemla");
    // The text is kept even though no letter went out; 2 is the skip set by Window.
    EXPECT_EQ(StoredParameters().reminderLetterSkipLines, 2);
}

TEST_F(ReminderLetterTest, OnlyACustomerOfTheChartGetsALetter) {
    AddExample();
    const core::ParametersRecord before = StoredParameters();
    // No name, a supplier's name and a name not in the chart are refused alike: one beep, no
    // letter and nothing stored.
    for (const char* name : {"", "NERI", "NESSUNO"}) {
        SCOPED_TRACE(name);
        beeps = 0;
        auto window = Window(name);
        window->command1Click();
        EXPECT_TRUE(printed.empty());
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(core::records::Encode(StoredParameters()), core::records::Encode(before));
    }
}

TEST_F(ReminderLetterTest, AFailingStoreLeavesTheParametersAsTheyWere) {
    const core::ParametersRecord before = StoredParameters();
    std::array<QString, 12> body;
    body.fill("nuovo");
    messages->shown.clear();
    FailEachWrite(
        2,  // the write and the commit
        [&] { return StoreLetterText(body, 3); },
        [&](int n) {
            // A failure at either step must leave the old record, including a failed commit after
            // a write that went well.
            EXPECT_EQ(core::records::Encode(StoredParameters()), core::records::Encode(before));
            // The status's own box, then the error with its place: the write or the commit.
            ASSERT_FALSE(messages->shown.empty());
            const QString& text = messages->shown.back().text;
            EXPECT_TRUE(text.contains(n == 1 ? "2402" : "2403")) << text.toStdString();
            // Emptied so that the next round judges its own messages.
            messages->shown.clear();
        },
        isam::kDiskError);
    // The run that succeeds in the end has stored the text.
    EXPECT_EQ(StoredParameters().reminderLetterLines[1], "nuovo");
    // A record that cannot be read is reported and nothing is written.
    core::store::OpenArchives parametersOpen({core::store::Archive::Parameters});
    // With the record gone, the failure comes at the read, ahead of the write and commit tried
    // above.
    ASSERT_EQ(core::store::Remove<core::ParametersRecord>("1"), 0);
    parametersOpen.Close();
    messages->shown.clear();
    EXPECT_FALSE(StoreLetterText(body, 4));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_TRUE(messages->shown[0].text.contains("2401")) << messages->shown[0].text.toStdString();
}

TEST_F(ReminderLetterTest, AFailedStoreAfterTheLetterIsToldAndTheWindowKeepsTheText) {
    AddExample();
    const core::ParametersRecord before = StoredParameters();
    // One window serves all the attempts, so a later one can only succeed with the text that the
    // failed ones left in its fields.
    auto window = Window("BIANCHI SPA");
    messages->shown.clear();
    FailEachWrite(
        2,  // the record and the commit
        [&] {
            window->command1Click();
            // The button's handler returns nothing, so success is judged by what the archive holds
            // afterwards.
            return StoredParameters().reminderLetterLines[12] == "Riga 12";
        },
        [&] {
            // The letter itself may have gone out, but the stored record must be unchanged and the
            // user told.
            EXPECT_EQ(core::records::Encode(StoredParameters()), core::records::Encode(before));
            EXPECT_FALSE(messages->shown.empty());
            for (int i = 1; i <= 12; ++i)
                EXPECT_EQ(window->Testo[i]->text(), QStringLiteral("Riga %1").arg(i));
            EXPECT_EQ(window->text4->text(), "2");
            messages->shown.clear();
        });
    // Once a store succeeds, the session's copy has the new text too.
    EXPECT_EQ(core::store::SessionParameters().reminderLetterLines[12], "Riga 12");
}

}  // namespace
