// Only the files of the folder's archives, under the name rule the program installs, are
// settled, renamed or removed: a user's file that merely ends as the library's do, a dead batch
// of files that are no archives, and junk at the super-journal name of no archive are left as
// they stand, and the archives beside them open.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "isam/archive_fixture.h"
#include "isam/archive_names.h"
#include "isam/super_journal_list.h"
#include "isam/super_journal_name.h"
#include "support/dead_plain_batch.h"

namespace isam::test {
namespace {

using namespace std::string_literals;

// The folder's archives are "ar" and "br"; plain files ending in ".log" travel with them.
class ArchiveNamesTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        SetArchiveNameRule([](std::string_view name) { return name == "ar" || name == "br"; });
    }
    void TearDown() override {
        SetArchiveNameRule(nullptr);
        TempDirTest::TearDown();
    }

    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(Path(name), std::ios::binary) << content;
    }
    // Every entry of the folder: a regular file's bytes, "<pipe>" for a pipe.
    std::map<std::string, std::string> Contents() const {
        std::map<std::string, std::string> found;
        for (const std::string& name : Files()) {
            struct stat info {};
            lstat(Path(name).c_str(), &info);
            found[name] = S_ISFIFO(info.st_mode) ? "<pipe>" : Bytes(Path(name));
        }
        return found;
    }
    // Opens the archive "ar", as every open of the program does: its status.
    int OpenAr() const {
        std::int32_t h = 0;
        const int status = VmxOpen(Path("ar"), 0, 3, h, "");
        if (status == kOk) VmxClose(h);
        return status;
    }
};

TEST_F(ArchiveNamesTest, AFileIsAnArchivesOnlyByItsWholeName) {
    const struct {
        const char* name;
        detail::ArchiveFile file;
        bool superJournal;
        bool replaceable;
    } cases[] = {
        {"ar.ISD", detail::ArchiveFile::Data, false, true},
        {"br.ISD-journal", detail::ArchiveFile::Journal, false, true},
        {"ar.ISM", detail::ArchiveFile::Layout, false, true},
        {"ar.ISF", detail::ArchiveFile::Locks, false, true},
        {"ar.ISD-mj0123AB9CD", detail::ArchiveFile::None, true, false},
        {"2026.log", detail::ArchiveFile::None, false, true},
        // Names of no archive, whatever their ending.
        {"notes.ISD", detail::ArchiveFile::None, false, false},
        {"notes.ISD-journal", detail::ArchiveFile::None, false, false},
        {"zz.ISD-mj0000009AA", detail::ArchiveFile::None, false, false},
        {"listino prezzi.ods", detail::ArchiveFile::None, false, false},
        {".ISD", detail::ArchiveFile::None, false, false},
        {"ar.isd", detail::ArchiveFile::None, false, false},
        {"xar.ISD", detail::ArchiveFile::None, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detail::ArchiveFileOf(c.name), c.file);
        EXPECT_EQ(detail::IsSuperJournal(("/dati/"s + c.name).c_str()), c.superJournal);
        EXPECT_EQ(detail::ReplaceableFile(c.name), c.replaceable);
    }
    // A list at an archive's super-journal name that lists a journal of no archive is not what
    // a batch writes.
    EXPECT_EQ(detail::ListOf("/dati/ar.ISD-mj0123AB9CD", "/x/notes.ISD-journal\0"s).kind,
              detail::SuperJournalList::Kind::Foreign);
}

// What a replacement leaves of an archive's files is finished; a user's files of the same
// endings are not touched, with or without their own file beside them.
TEST_F(ArchiveNamesTest, TheSweepOfAReplacementTakesOnlyTheFilesAReplacementRenames) {
    const struct {
        const char* name;
        std::optional<std::string> beside;  // the file of the name without the ending
        const char* after;                  // where its content is after the sweep; "" gone
    } cases[] = {
        {"listino prezzi.ods.old~", std::nullopt, "listino prezzi.ods.old~"},
        {"offerta.odt.old~", "offerta corrente", "offerta.odt.old~"},
        {"bozza.txt.replace~", "bozza", "bozza.txt.replace~"},
        {"notes.ISD.old~", std::nullopt, "notes.ISD.old~"},
        {"notes.ISD.replace~", std::nullopt, "notes.ISD.replace~"},
        // A replacement's own leftovers.
        {"ar.ISD.replace~", std::nullopt, ""},
        {"br.ISM.old~", std::nullopt, "br.ISM"},
        {"2026.log.old~", "registro nuovo", ""},
    };
    // The user's files alone: nothing is taken, nothing changes.
    const auto plant = [&](bool users) {
        for (const auto& c : cases) {
            const std::string name(c.name);
            if ((name == c.after) != users) continue;
            Write(name, name);
            if (c.beside) Write(name.substr(0, name.rfind('.')), *c.beside);
        }
    };
    plant(true);
    const auto before = Contents();
    ASSERT_EQ(CompleteReplacement(dir_.string()), kOk);
    EXPECT_EQ(Contents(), before);

    plant(false);
    ASSERT_EQ(CompleteReplacement(dir_.string()), kOk);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name(c.name), after(c.after);
        EXPECT_EQ(Bytes(Path(after.empty() ? name : after)), after.empty() ? "<missing>" : name);
        EXPECT_EQ(std::filesystem::exists(Path(name)), after == name);
        const std::string beside = name.substr(0, name.rfind('.'));
        EXPECT_EQ(Bytes(Path(beside)), c.beside.value_or(after == beside ? name : "<missing>"));
    }
}

// A replacement records only the program's names: one whose target is no archive's is refused
// before anything changes, as a later open would read its marker as invalid.
TEST_F(ArchiveNamesTest, AReplacementOfATargetThatIsNoArchiveIsRefusedUnchanged) {
    VmxClose(CreateOpen(Path("ar"), 4, "x4$"));
    const auto before = Contents();
    EXPECT_EQ(ReplaceArchives({{Path("ar"), Path("notes")}}), kFailed);
    EXPECT_EQ(Contents(), before);
    EXPECT_EQ(ReplaceArchives({{Path("ar"), Path("br")}}), kOk);
    EXPECT_EQ(Ids(Path("br")), Ids(Path("ar")));
}

// A dead batch of databases that are no archives (its super-journal after the first of them),
// a pipe and a list naming files outside the folder at the super-journal names of no archive:
// the archive beside them opens, and each stays as it was - until the rule takes every name,
// when the batch is settled as the program's.
TEST_F(ArchiveNamesTest, ADeadBatchOrJunkOfNoArchiveIsLeftAsItStandsAndTheArchiveOpens) {
    VmxClose(CreateOpen(Path("ar"), 4, "x4$"));
    const std::string super = testsupport::LeaveDeadPlainBatch({Path("notes.ISD"), Path("altro.ISD")});
    ASSERT_FALSE(super.empty());
    ASSERT_TRUE(std::filesystem::exists(Path("notes.ISD-journal")));
    ASSERT_EQ(mkfifo(Path("zz.ISD-mj0000009AA").c_str(), 0600), 0);
    Write("yy.ISD-mj0000009AB", "/x/zz.ISD-journal\0/etc/passwd\0"s);
    const auto before = Contents();
    EXPECT_EQ(OpenAr(), kOk);
    EXPECT_EQ(Contents(), before);

    // The same batch taken for the program's is rolled back: the files above were at stake.
    SetArchiveNameRule(nullptr);
    std::filesystem::remove(Path("zz.ISD-mj0000009AA"));
    std::filesystem::remove(Path("yy.ISD-mj0000009AB"));
    EXPECT_EQ(OpenAr(), kOk);
    EXPECT_NE(Bytes(Path("notes.ISD")), before.at("notes.ISD"));
    EXPECT_FALSE(std::filesystem::exists(super));
}

}  // namespace
}  // namespace isam::test
