/*
 * Prepares a fresh data directory and an open session for each test and puts the process-wide
 * hooks back afterwards. The helpers write records straight through the store, bypassing the
 * operations under test, and read them back the same way. Those for deadlines open the side's
 * archive just for the length of the call, so a test holds nothing open between two steps. Press
 * and Type drive widgets by sending them key events directly.
 */
#include "deadlines_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "core/counters.h"
#include "core/record_lock_wait.h"
#include "core/records/company_year_records.h"
#include "core/records/deadline_records.h"
#include "core/records/parameters_record.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/windows/window_runtime.h"
#include "support/fixtures/record_reads.h"
#include "support/fixtures/session_records.h"

namespace deadlines {

// The session comes first because the parameters changed below belong to it. The short lock wait
// lets a test that meets a held lock end after 50 ms instead of ten seconds.
void DeadlinesTest::SetUp() {
    data = std::make_unique<DataDirFixture>();
    data->OpenSession(QStringLiteral("AB"));
    messages = std::make_unique<MessageRecorder>();
    core::runtime::SetBeepHandler([this] { ++beeps; });
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.autoComplete = 0; });
    core::SetLockWaitLimit(std::chrono::milliseconds(50));
}

// The beep handler holds a pointer to this fixture and the lock wait outlives it, so both are
// reset before the object goes away.
void DeadlinesTest::TearDown() {
    core::SetLockWaitLimit(std::chrono::milliseconds(10000));
    core::runtime::SetBeepHandler({});
    messages.reset();
    data.reset();
}

// Types other than "c" go under master "00002", agents included. The full code is master plus id,
// as in "0000100042" for customer 00042. The ASSERT at the end leaves this helper alone; the
// calling test runs on.
void DeadlinesTest::AddParty(const QString& id, const QString& description, const QString& type,
                             const QString& paymentTerm) {
    core::ChartEntryRecord entry;
    entry.description = description;
    entry.entryType = type;
    entry.masterNumber = type == QLatin1String("c") ? QStringLiteral("00001") : QStringLiteral("00002");
    entry.fullCode = entry.masterNumber + id;
    entry.paymentTerm = paymentTerm;
    ASSERT_EQ(core::store::Add(id, entry), 0) << description.toStdString();
}

QString DeadlinesTest::AddTerm(const QString& description, const QString& kind, int instalments,
                               int intervalMonths, int dayRule, int augustDecemberRule,
                               int skipAugust) {
    core::PaymentTermRecord term;
    term.description = description;
    term.kind = kind;
    term.instalments = static_cast<std::int16_t>(instalments);
    term.intervalMonths = static_cast<std::int16_t>(intervalMonths);
    term.dayRule = static_cast<std::int16_t>(dayRule);
    term.augustDecemberRule = static_cast<std::int16_t>(augustDecemberRule);
    term.skipAugust = static_cast<std::int16_t>(skipAugust);
    core::store::OpenArchives paymentTermsOpen({core::store::Archive::PaymentTerms});
    QString id;
    // Tries "0001", "0002" and so on until an add succeeds, so terms already in the archive are
    // stepped over. Any non-zero status counts as occupied, and the id stays empty if 2000 tries
    // fail.
    for (int i = 1; i <= 2000 && id.isEmpty(); ++i) {
        const QString candidate = core::ZeroPaddedKey(i, 4);
        if (core::store::Add(candidate, term) == 0) id = candidate;
    }
    paymentTermsOpen.Close();
    EXPECT_FALSE(id.isEmpty());
    return id;
}

// Writes under the deadline's own id and leaves the counter alone, which lets a test occupy an id
// that the counter has yet to reach.
void DeadlinesTest::Store(DeadlineSide side, const Deadline& deadline) {
    const core::store::OpenArchives open({SideArchive(side)});
    ASSERT_EQ(AddDeadline(side, deadline.id, deadline), 0);
}

std::vector<Deadline> DeadlinesTest::Stored(DeadlineSide side) {
    std::vector<Deadline> all;
    const core::store::OpenArchives open({SideArchive(side)});
    // The handle is read after the archive has been opened, and returning true keeps the scan
    // going to the next record.
    ScanDeadlinesById(side, *Info(side).handle, [&](const Deadline& d) {
        all.push_back(d);
        return true;
    });
    return all;
}

core::CustomerDeadlineRecord DeadlinesTest::CustomerRecord(const QString& id) {
    core::CustomerDeadlineRecord record;
    const core::store::OpenArchives open({SideArchive(DeadlineSide::Customers)});
    EXPECT_EQ(ReadById(id, record), 0);
    return record;
}

Deadline MakeDeadline(const QString& id, const QString& party, const QString& number,
                      double amount, const QString& due, const QString& paid, const QString& kind,
                      const QString& documentDate) {
    Deadline d;
    d.id = id;
    d.documentNumber = number;
    d.documentDate = documentDate;
    d.partyCode = party;
    d.amount = amount;
    d.dueDate = due;
    d.paymentDate = paid;
    d.partyDueKey = party + due;
    d.kind = kind;
    return d;
}

void Press(QWidget* widget, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        // The key code ignores case while the text keeps it: 'b' is sent as Qt::Key_B with the
        // text "b". Characters outside digits and A to Z have no key code here and reach the
        // widget through their text.
        const int key = c.isDigit() ? Qt::Key_0 + (c.unicode() - '0')
                        : (c.toUpper() >= 'A' && c.toUpper() <= 'Z')
                            ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                            : Qt::Key_unknown;
        Press(widget, key, QString(c));
    }
}

}  // namespace deadlines
