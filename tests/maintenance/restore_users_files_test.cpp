// The user's files of the data folder that end as the leftovers of a replacement do (NAME.old~,
// NAME.replace~) are no restore's: a restore that is refused and one that is made leave them as
// they stand, with or without their own file beside them.
#include <QFile>

#include "core/session.h"
#include "maintenance/restore.h"
#include "restore_fixture.h"

namespace maintenance::test {
namespace {

TEST_F(RestoreTest, TheUsersFilesEndingAsAReplacementsLeftoversStayThroughEveryRestore) {
    const std::map<QString, QByteArray> users = {
        {"listino prezzi.ods.old~", "listino"}, {"offerta.odt.old~", "offerta di ieri"},
        {"offerta.odt", "offerta di oggi"},     {"preventivo.odt.old~", "preventivo"},
        {"bozza.odt.replace~", "bozza"},        {"appunti.ISD.old~", "appunti"},
    };
    for (const auto& [name, content] : users) {
        QFile file(dir() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const auto expectUsersFiles = [&] {
        const auto files = Folder(dir());
        for (const auto& [name, content] : users) {
            const auto found = files.find(name);
            ASSERT_NE(found, files.end()) << name.toStdString();
            EXPECT_EQ(found->second, content) << name.toStdString();
        }
        EXPECT_FALSE(files.contains("listino prezzi.ods"));
        EXPECT_FALSE(files.contains("preventivo.odt"));
    };
    {
        SCOPED_TRACE("refused: the VAT codes open on another workstation");
        auto child = OpenElsewhere(core::CommonArchiveName("civa"));
        EXPECT_EQ(RestoreBackup({zip, QString(), true}).result, RestoreResult::ArchiveInUse);
        expectUsersFiles();
        child->Kill();
    }
    SCOPED_TRACE("made");
    EXPECT_EQ(RestoreBackup({zip, QString(), true}).result, RestoreResult::Done);
    expectUsersFiles();
}

}  // namespace
}  // namespace maintenance::test
