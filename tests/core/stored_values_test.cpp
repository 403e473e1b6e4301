// What the store writes, a restore takes: a record holding a value that the restore's check of
// its archive refuses is never written, and the write's refusal is the restore's, word for
// word; the status check tells it with the value.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFileInfo>
#include <functional>
#include <optional>

#include "core/archive_catalogue.h"
#include "core/archive_content.h"
#include "core/archive_status.h"
#include "core/records/codec.h"
#include "core/records/records.h"
#include "core/save_scope.h"
#include "core/store/finds.h"
#include "core/store/archive_list.h"
#include "core/store/archive_table.h"
#include "core/store/last_status.h"
#include "core/store/open_archives.h"
#include "isam/isam.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"

namespace {

namespace store = core::store;

class StoredValues : public ::testing::Test {
protected:
    void SetUp() override { data.OpenSession("AB"); }
    DataDirFixture data;
};

// One record to write, its archive, and the refusal both the write and the restore give.
struct Case {
    const char* what;
    store::Archive archive;
    QString id;
    std::function<int()> write;      // through the store, on the session's handle
    std::function<std::optional<isam::Record>()> stored;  // what the store holds under the id
    isam::Record encoded;            // the record as the library writes it
    QString refusal;
};

template <class R>
Case Of(const char* what, const QString& id, const R& record, const QString& refusal) {
    return {what,
            R::kArchive,
            id,
            [id, record] { return store::Store(id, record); },
            [id]() -> std::optional<isam::Record> {
                const auto found = store::FindId<R>(id);
                if (!found) return std::nullopt;
                return core::records::Encode(*found);
            },
            core::records::Encode(record),
            refusal};
}

template <class R, class Change>
R Made(Change change) {
    R record;
    change(record);
    return record;
}

// A record whose indexed text the library's write refuses (isam::kTextTooLong), planted past
// it as another program could: written with that text empty, the text then set with SQLite.
// The field planted, or 0 when the library takes the record.
int PlantedPastTheLibrary(std::int32_t handle, const QString& path, store::Archive archive,
                          const QString& id, const isam::Record& record) {
    std::vector<isam::FieldSpec> fields;
    EXPECT_TRUE(isam::ParseLayout(store::KindOf(archive)->layout, fields));
    const int field = isam::FieldBeyondIndex(fields, record);
    if (field == 0) return 0;
    isam::Record within = record;
    within[static_cast<std::size_t>(field) - 1] = std::string();
    EXPECT_EQ(VmxPut(handle, id.toStdString(), within, 0), isam::kOk);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open((path + ".ISD").toUtf8().constData(), &db), SQLITE_OK);
    const std::string sql = "UPDATE records SET f" + std::to_string(field) + "=?1 WHERE id=?2";
    sqlite3_stmt* update = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &update, nullptr), SQLITE_OK);
    const std::string& text = std::get<std::string>(record[static_cast<std::size_t>(field) - 1]);
    const std::string idText = id.toStdString();
    sqlite3_bind_text(update, 1, text.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(update, 2, idText.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
    sqlite3_finalize(update);
    sqlite3_close(db);
    return field;
}

// Every archive the store writes is judged as the kind of its own name: none is written
// unjudged for want of a kind, none judged by another archive's rules.
TEST(StoredValueKinds, EveryArchiveOfTheStoreIsJudgedAsItsOwnKind) {
    for (int i = 0; i <= static_cast<int>(store::Archive::ForecastBudget); ++i) {
        const auto archive = static_cast<store::Archive>(i);
        const core::ArchiveKind* kind = store::KindOf(archive);
        ASSERT_NE(kind, nullptr) << i;
        EXPECT_STREQ(kind->name, store::detail::Entry(archive).suffix) << i;
        EXPECT_FALSE(kind->workingCopy) << i;
    }
}

TEST_F(StoredValues, AValueTheRestoreRefusesIsNeverWrittenAndBothSayItAlike) {
    using core::ChartEntryRecord;
    using core::PurchaseVatRowRecord;
    const QString longer = QStringLiteral("un testo più lungo del campo nel record ");
    const Case cases[] = {
        Of("a six-digit protocol", " 17",
           Made<PurchaseVatRowRecord>([](auto& r) { r.protocol = "200001"; }),
           longer + " 17, campo 2: \"200001\""),
        Of("a register order key over its 13 characters", " 17",
           Made<PurchaseVatRowRecord>([](auto& r) { r.registerKey = "20240315200001"; }),
           longer + " 17, campo 14: \"20240315200001\""),
        Of("a sales invoice's six-digit number", " 17",
           Made<core::SalesVatRowRecord>([](auto& r) { r.documentNumber = "100000"; }),
           longer + " 17, campo 2: \"100000\""),
        Of("a chart description over its 30 characters", "00901",
           Made<ChartEntryRecord>([](auto& r) { r.description = QString(31, 'A'); }),
           longer + "00901, campo \"descrizione\": \"" + QString(31, 'A') + "\""),
        Of("a VAT code over its two characters", "99",
           Made<core::VatCodeRecord>([](auto& r) { r.code = "ABC"; }),
           longer + "99, campo \"codice\": \"ABC\""),
        Of("a company name over its 40 characters", "ZZ",
           Made<core::CompanyRecord>([](auto& r) { r.companyName = QString(41, 'R'); }),
           longer + "ZZ, campo \"ragione sociale\": \"" + QString(41, 'R') + "\""),
        Of("an id over the archive's length", "009010", ChartEntryRecord(),
           "un codice di record di lunghezza non valida nel record 009010: \"009010\""),
        Of("an amount beyond its domain", " 17",
           Made<PurchaseVatRowRecord>([](auto& r) { r.taxableAmount = 1e300; }),
           "un importo non valido nel record  17, campo \"imponibile\": 1e+300"),
        Of("a month past December", " 17",
           Made<PurchaseVatRowRecord>([](auto& r) { r.registrationMonth = "13"; }),
           "un mese non valido nel record  17, campo \"mese\": \"13\""),
        Of("a day that does not exist", "00901",
           Made<core::FixedAssetRecord>([](auto& r) { r.purchaseDate = "31/02/2024"; }),
           "una data impossibile nel record 00901, campo \"data di acquisto\": \"31/02/2024\""),
        Of("a line break in a one-line text", "00901",
           Made<ChartEntryRecord>([](auto& r) { r.town = "Roma\nMilano"; }),
           "un testo non valido nel record 00901, campo \"città\": \"Roma Milano\""),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const store::OpenArchives open({c.archive});
        ASSERT_TRUE(open.opened());
        const std::optional<isam::Record> before = c.stored();
        EXPECT_EQ(c.write(), isam::kBadRecord);
        EXPECT_EQ(store::RefusedValue(), c.refusal);
        EXPECT_EQ(c.stored(), before);

        // The same record planted in the archive past the store: the restore's check refuses
        // it with the same words. An id past its length the library's own write refuses too;
        // an indexed text past its index as well, planted past the library.
        const QString path = store::FileName(c.archive);
        const QString name = QFileInfo(path).fileName();
        std::int32_t handle = 0;
        ASSERT_EQ(VmxOpen(path.toStdString(), 0, 3, handle, ""), isam::kOk);
        const int planted = VmxPut(handle, c.id.toStdString(), c.encoded, 0);
        const int beyond = PlantedPastTheLibrary(handle, path, c.archive, c.id, c.encoded);
        ASSERT_EQ(VmxClose(handle), isam::kOk);
        if (planted == isam::kBadId) continue;
        ASSERT_EQ(planted, beyond == 0 ? isam::kOk : isam::kTextTooLong);
        const core::ArchiveContentCheck check = core::CheckArchiveContent(path, name);
        EXPECT_EQ(check.status, isam::kBadArchive);
        EXPECT_EQ(check.cause, c.refusal);
        ASSERT_EQ(VmxOpen(path.toStdString(), 0, 3, handle, ""), isam::kOk);
        if (before) EXPECT_EQ(VmxPut(handle, c.id.toStdString(), *before, 0), isam::kOk);
        else EXPECT_EQ(VmxDelete(handle, c.id.toStdString()), isam::kOk);
        EXPECT_EQ(VmxClose(handle), isam::kOk);
        EXPECT_EQ(core::CheckArchiveContent(path, name).status, isam::kOk);
    }
}

// A save whose write is refused writes nothing of itself, and is told the value once its scope
// ends, in the status check's message and its log.
TEST_F(StoredValues, ASaveRefusedForAValueTellsTheValue) {
    const store::OpenArchives open({store::Archive::Counters, store::Archive::PurchaseVat});
    ASSERT_TRUE(open.opened());
    MessageRecorder messages;
    {
        core::SaveScope save({"iv"}, open.Archives());
        ASSERT_TRUE(save.started());
        core::PurchaseVatRowRecord line;
        line.protocol = "00012";
        ASSERT_EQ(store::Store(" 16", line), isam::kOk);
        line.protocol = "200001";
        core::CheckStatus(store::Store(" 17", line), core::kOpWrite, core::kArchivePurchaseVat,
                          9001);
        EXPECT_TRUE(save.failed());
    }
    EXPECT_FALSE(store::FindId<core::PurchaseVatRowRecord>(" 16"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Errore:  23\rOperazione: registrazione dati\rArchivio: iva acquisti\r"
              "Posizione:  9001\rValore non registrabile: un testo più lungo del campo nel "
              "record  17, campo 2: \"200001\"");
}

}  // namespace
