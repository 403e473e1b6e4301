// The VAT code table while another workstation is stopped inside its own save over it
// (isam::test::HeldBatch): rtiva is told the table in use once, by name - never 25 messages, nor
// a grid of empty rows that "Registra" would write over the table - writes nothing, and closes
// as it is shown; the table let go, it loads and saves.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "core/archive_status.h"
#include "core/record_lock_wait.h"
#include "core/session.h"
#include "isam/held_batch.h"
#include "vat_archives.h"
#include "vat_codes/windows/vat_code_table_window.h"

namespace vat_codes {
namespace {

class HeldTableTest : public VatArchives {
protected:
    void SetUp() override {
        VatArchives::SetUp();
        core::SetLockWaitLimit(std::chrono::milliseconds(50));
        SetCode(0, QStringLiteral("22"), 22, 0, QStringLiteral("Aliquota ordinaria"));
    }
    void TearDown() override { core::SetLockWaitLimit(std::chrono::milliseconds(10000)); }
};

TEST_F(HeldTableTest, TheTableWindowBesideASaveHoldingTheTableIsToldItInUseAndWritesNothing) {
    const std::vector<QString> inUse{core::ArchiveInUseText(QStringLiteral("civa"))};
    isam::test::HeldBatch held({(core::gDataDir + "civa").toStdString()});
    ASSERT_TRUE(held.holding());
    rtiva unread;
    EXPECT_EQ(messages.texts(), inUse) << "the table told once";
    EXPECT_TRUE(unread.text1[0]->text().isEmpty());
    messages.shown.clear();
    unread.command1->click();
    EXPECT_EQ(messages.texts(), inUse) << "Registra writes no table it could not read";
    unread.show();
    QApplication::processEvents();
    EXPECT_FALSE(unread.isVisible()) << "closed as it is shown";
    ASSERT_TRUE(held.Release());
    EXPECT_EQ(StoredCode(0).code, QStringLiteral("22"));

    messages.shown.clear();
    rtiva window;
    EXPECT_EQ(window.text1[0]->text(), QStringLiteral("22"));
    window.show();
    window.text4[0]->setText(QStringLiteral("Ordinaria"));
    window.command1->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(StoredCode(0).description, QStringLiteral("Ordinaria"));
}

}  // namespace
}  // namespace vat_codes
