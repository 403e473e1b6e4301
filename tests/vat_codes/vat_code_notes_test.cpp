// VatCodeNotes: the codes kept by the VAT code table's read answer every code as a find on the
// table's code index answers it (status and description), letter case, accents, codes longer
// than the index, records stored outside the 25 rows and codes the table lacks.
#include "vat_codes/vat_code_notes.h"

#include <QStringList>

#include "core/store/finds.h"
#include "isam/isam.h"
#include "support/qt_printers.h"
#include "vat_archives.h"
#include "vat_codes/vat_code_table.h"

namespace vat_codes {
namespace {

class VatCodeNotesTest : public VatArchives {};

TEST_F(VatCodeNotesTest, EachCodeIsAnsweredAsItsFindAnswersIt) {
    SetCode(0, QStringLiteral("22"), 22, 0, QStringLiteral("Ordinaria"));
    SetCode(5, QStringLiteral("xY"), 10, 0, QStringLiteral("Quinta"));
    // The same key as row 5's, stored after it under a lower id.
    SetCode(3, QStringLiteral("XY"), 4, 0, QStringLiteral("Terza"));
    SetCode(6, QStringLiteral("È1"), 5, 0, QStringLiteral("Accentata"));
    // Longer than the index keeps: its key is "22", row 0's too.
    SetCode(7, QStringLiteral("221"), 22, 0, QStringLiteral("Lunga"));
    SetCode(8, QStringLiteral("N4"), 0, 0, QString());
    core::VatCodeRecord other;
    other.code = QStringLiteral("Q9");
    other.description = QStringLiteral("Fuori tabella");
    ASSERT_EQ(core::store::Store(QStringLiteral("99"), other), 0);
    // Stored last under an id that sorts before row 10's, of the same key as row 10's code.
    SetCode(10, QStringLiteral("kk"), 10, 0, QStringLiteral("Prima"));
    other.code = QStringLiteral("KK");
    other.description = QStringLiteral("Dopo");
    ASSERT_EQ(core::store::Store(QStringLiteral("00"), other), 0);

    VatCodeNotes notes;
    const VatCodeRows rows = ReadVatCodeTable(600, &notes);
    ASSERT_TRUE(notes.read());
    EXPECT_EQ(rows[7].code, QStringLiteral("221"));  // the table read as before
    EXPECT_TRUE(messages.texts().empty());

    const QStringList asked = {"22", "221", "229", "2",  "xy", "XY", "xYz", "è1", "È1", "È12",
                               "e1", "q9",  "Q9",  "n4", "ZZ", " 2", "X",   "ÿ",  "Kk"};
    for (const QString& code : asked) {
        SCOPED_TRACE(code.toStdString());
        const auto found =
            core::store::Find<core::VatCodeRecord>(core::VatCodeRecord::kCodeIndex, code);
        const VatCodeNotes::Note note = notes.Find(code);
        EXPECT_EQ(note.status, found.status);
        EXPECT_EQ(note.description, found ? found->description : QString());
    }
    // Not a comparison of two misses.
    EXPECT_EQ(notes.Find(QStringLiteral("è1")).description, QStringLiteral("Accentata"));
    EXPECT_EQ(notes.Find(QStringLiteral("q9")).description, QStringLiteral("Fuori tabella"));
    EXPECT_EQ(notes.Find(QStringLiteral("KK")).description, QStringLiteral("Prima"));
    EXPECT_EQ(notes.Find(QStringLiteral("n4")).status, isam::kOk);
    EXPECT_EQ(notes.Find(QStringLiteral("ZZ")).status, isam::kNotFound);
}

TEST_F(VatCodeNotesTest, FreeRowsFindNoCode) {
    VatCodeNotes notes;
    ReadVatCodeTable(600, &notes);
    ASSERT_TRUE(notes.read());
    for (const QString& code : {QStringLiteral("22"), QStringLiteral("a")}) {
        EXPECT_EQ(
            notes.Find(code).status,
            core::store::Find<core::VatCodeRecord>(core::VatCodeRecord::kCodeIndex, code).status);
    }
}

}  // namespace
}  // namespace vat_codes
