/*
 * Builds the environment the account tests share and gives them helpers that work on the archives
 * and the widgets directly. SetUp opens the data directory and its session first, then installs
 * the message recorder and the beep counter; TearDown takes them away in the reverse order. Type
 * breaks a text into characters and passes each to Press, whose events are handled before it
 * returns, so a test can check the result on its next line.
 */
#include "accounts_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/records/company_year_records.h"
#include "core/records/parameters_record.h"
#include "core/store/archive_list.h"
#include "core/windows/window_runtime.h"
#include "support/fixtures/chart_entries.h"
#include "support/fixtures/record_reads.h"
#include "support/fixtures/session_records.h"

void AccountsTest::SetUp() {
    data = std::make_unique<DataDirFixture>();
    data->OpenSession(QStringLiteral("AB"));
    messages = std::make_unique<MessageRecorder>();
    core::runtime::SetBeepHandler([this] { ++beeps; });
    SetAutoComplete(false);
}

void AccountsTest::TearDown() {
    // The handler holds `this`, so it is dropped before the fixture is destroyed.
    core::runtime::SetBeepHandler({});
    messages.reset();
    data.reset();
}

void AccountsTest::AddEntry(const QString& id, const QString& description, const QString& type,
                            const QString& masterNumber, const QString& nature) {
    AddChartEntry(id, description, type, masterNumber, nature);
}

core::ChartEntryRecord AccountsTest::Entry(const QString& id) {
    core::ChartEntryRecord entry;
    EXPECT_EQ(ReadById(id, entry), 0) << id.toStdString();
    return entry;
}

bool AccountsTest::HasEntry(const QString& id) {
    core::ChartEntryRecord entry;
    return ReadById(id, entry) == 0;
}

QString AccountsTest::IdOf(const QString& description) {
    const auto entry = core::store::Find<core::ChartEntryRecord>(
        core::ChartEntryRecord::kDescriptionIndex, description);
    if (!entry) return {};
    // The exact comparison makes this lookup sensitive to capitals: for an entry stored as
    // "SPESE", asking for "Spese" gives "".
    return entry->description == description ? entry.id : QString();
}

void AccountsTest::SetAutoComplete(bool on) {
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.autoComplete = on ? 1 : 0; });
}

void Press(QWidget* widget, int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

void Type(QLineEdit* field, const QString& text) {
    for (const QChar c : text) {
        // A letter's key is counted from Key_A: "c" gives Key_A + 2, which is Key_C, and "7" gives
        // Key_0 + 7.
        const int key = c.isLetter()  ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                        : c.isDigit() ? Qt::Key_0 + (c.unicode() - '0')
                                      : Qt::Key_unknown;
        // A letter beyond "Z", such as "ò", is sent as Key_unknown, so the field receives it
        // through the event's text.
        Press(field, (c.isLetter() && c.toUpper().unicode() > 'Z') ? Qt::Key_unknown : key,
              QString(c));
    }
}
