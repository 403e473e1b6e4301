#include "accounts_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/runtime.h"

void AccountsTest::SetUp() {
    data = std::make_unique<DataDirFixture>();
    data->OpenSession(QStringLiteral("AB"));
    messages = std::make_unique<MessageRecorder>();
    runtime::SetBeepHandler([this] { ++beeps; });
    SetAutoComplete(false);
}

void AccountsTest::TearDown() {
    runtime::SetBeepHandler({});
    messages.reset();
    data.reset();
}

void AccountsTest::AddEntry(const QString& id, const QString& description, const QString& type,
                            const QString& masterNumber, const QString& nature) {
    ChartEntryRecord entry;
    entry.description = description;
    entry.entryType = type;
    entry.masterNumber = masterNumber;
    entry.nature = nature;
    entry.fullCode = type == QLatin1String("m") ? id + QStringLiteral("00000") : masterNumber + id;
    ASSERT_EQ(WriteRecord(gChartFile, id, entry, kWriteAdd), 0) << description.toStdString();
}

ChartEntryRecord AccountsTest::Entry(const QString& id) {
    ChartEntryRecord entry;
    EXPECT_EQ(ReadRecord(gChartFile, 0, kReadFind, id, entry), 0) << id.toStdString();
    return entry;
}

bool AccountsTest::HasEntry(const QString& id) {
    ChartEntryRecord entry;
    return ReadRecord(gChartFile, 0, kReadFind, id, entry) == 0;
}

QString AccountsTest::IdOf(const QString& description) {
    ChartEntryRecord entry;
    QString id;
    if (ReadRecord(gChartFile, 1, kReadFind, description, entry, &id) != 0) return {};
    return entry.description == description ? id : QString();
}

int AccountsTest::CounterValue(const QString& key) {
    CounterRecord counter;
    EXPECT_EQ(ReadRecord(gCounterFile, 0, kReadFind, key, counter), 0);
    return counter.counterValue;
}

void AccountsTest::SetCounter(const QString& key, int value, const QString& text) {
    CounterRecord counter;
    counter.counterValue = value;
    counter.counterText = text;
    ASSERT_EQ(WriteRecord(gCounterFile, key, counter, kWriteStore), 0);
}

void AccountsTest::SetAutoComplete(bool on) { gParametersReadBuffer.autoComplete = on ? 1 : 0; }

void Press(QWidget* widget, int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

void Type(QLineEdit* field, const QString& text) {
    for (const QChar c : text) {
        const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                        : c.isDigit() ? Qt::Key_0 + (c.unicode() - '0')
                                      : Qt::Key_unknown;
        Press(field, (c.isLetter() && c.toUpper().unicode() > 'Z') ? Qt::Key_unknown : key,
              QString(c));
    }
}
