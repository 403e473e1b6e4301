#include "organiser_fixture.h"

#include <QDateTime>

#include "core/archive_access.h"
#include "core/records/organiser_records.h"
#include "core/runtime.h"
#include "core/session.h"
#include "main_window/load_sequence.h"
#include "main_window/window_registry.h"
#include "organiser/registered_windows.h"

namespace organiser::test {

namespace {
template <class R>
QString Stored(const char* archive, const QString& id, R& record) {
    std::int32_t handle = 0;
    if (core::OpenArchive(core::CommonArchiveName(QString::fromLatin1(archive)), handle) != 0)
        return QStringLiteral("<no archive>");
    const int status = core::ReadRecord(handle, 0, core::kReadFind, id, record);
    core::CloseArchive(handle);
    return status == 0 ? QString() : QStringLiteral("<none>");
}
}  // namespace

OrganiserTest::OrganiserTest() {
    core::runtime::SetClock([] { return QDateTime(QDate(2024, 1, 1), QTime(9, 0)); });
    data = std::make_unique<DataDirFixture>();
    data->OpenSession(QStringLiteral("AB"));
    mainwindow::gUserName = QStringLiteral("amministratore");
    mainwindow::ClearWindowRegistry();
    RegisterNotesWindows();
}

OrganiserTest::~OrganiserTest() {
    mainwindow::ClearWindowRegistry();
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
    std::int32_t handle = 0;
    ASSERT_EQ(core::OpenArchive(core::CommonArchiveName(QStringLiteral("nn")), handle), 0);
    core::NotePageRecord record;
    record.pageText = text;
    ASSERT_EQ(core::WriteRecord(handle, id, record, core::kWriteStore), 0);
    core::CloseArchive(handle);
}

void OrganiserTest::PutAgendaNote(const QString& id, const QString& plain) {
    std::int32_t handle = 0;
    ASSERT_EQ(core::OpenArchive(core::CommonArchiveName(QStringLiteral("gg")), handle), 0);
    core::AgendaNoteRecord record;
    record.plainText = plain;
    record.richText = plain.toHtmlEscaped();
    ASSERT_EQ(core::WriteRecord(handle, id, record, core::kWriteStore), 0);
    core::CloseArchive(handle);
}

}  // namespace organiser::test
