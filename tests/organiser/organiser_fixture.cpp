/*
 * Builds the surroundings the organiser tests run in and gives them direct access to the archives
 * "gg" and "nn". The constructor sets shared state (clock, user name, window registry) and opens
 * the session; the destructor empties the registry and gives the clock back. Reads return a marker
 * text in place of the record when it cannot be had, so a test compares one string whatever
 * happened. Each read or write uses a handle of its own.
 */
#include "organiser_fixture.h"

#include <QDateTime>

#include "core/records/organiser_records.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/store/finds.h"
#include "main_window/window_registry.h"
#include "organiser/windows/registered_windows.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/record_reads.h"

namespace organiser::test {

namespace {
template <class R>
QString Stored(const char* archive, const QString& id, R& record) {
    const OwnHandle handle(core::CommonArchiveName(QString::fromLatin1(archive)));
    if (!handle.opened()) return QStringLiteral("<no archive>");
    const int status = ReadById(id, record, handle);
    return status == 0 ? QString() : QStringLiteral("<none>");
}
}  // namespace

OrganiserTest::OrganiserTest() {
    core::runtime::SetClock([] { return QDateTime(QDate(2024, 1, 1), QTime(9, 0)); });
    data = std::make_unique<DataDirFixture>();
    data->OpenSession(QStringLiteral("AB"));
    core::gUserName = QStringLiteral("amministratore");
    main_window::ClearWindowRegistry();
    RegisterNotesWindows();
}

OrganiserTest::~OrganiserTest() {
    main_window::ClearWindowRegistry();
    // Reset by hand because members are destroyed only after this body: the data directory thus
    // goes while the fixed clock still stands.
    data.reset();
    core::runtime::SetClock({});
}

QString OrganiserTest::AgendaRecord(const QString& id, QString* plain) {
    core::AgendaNoteRecord record;
    const QString missing = Stored("gg", id, record);
    if (!missing.isEmpty()) return missing;
    if (plain) *plain = record.plainText;
    return record.richText;
}

QString OrganiserTest::NotePage(const QString& id) {
    core::NotePageRecord record;
    const QString missing = Stored("nn", id, record);
    return missing.isEmpty() ? record.pageText : missing;
}

void OrganiserTest::PutNotePage(const QString& id, const QString& text) {
    OwnHandle handle(core::CommonArchiveName(QStringLiteral("nn")));
    // A failed ASSERT leaves this helper only; the calling test goes on with the failure recorded.
    ASSERT_EQ(handle.status(), 0);
    core::NotePageRecord record;
    record.pageText = text;
    ASSERT_EQ(core::store::Store(id, record, handle), 0);
    handle.Close(0);
}

void OrganiserTest::PutAgendaNote(const QString& id, const QString& plain) {
    OwnHandle handle(core::CommonArchiveName(QStringLiteral("gg")));
    ASSERT_EQ(handle.status(), 0);
    core::AgendaNoteRecord record;
    record.plainText = plain;
    // Escaped so that a "<" in the plain text is not taken for a tag in the rich one.
    record.richText = plain.toHtmlEscaped();
    ASSERT_EQ(core::store::Store(id, record, handle), 0);
    handle.Close(0);
}

}  // namespace organiser::test
