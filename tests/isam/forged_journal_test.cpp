// Journals that no batch of the library writes, put beside an archive - made up by hand, or
// an older copy's brought back - beside an archive made and never written since (by this
// version, or by an earlier one that left it at its first commit) and beside one written: none
// is played back. Every open of the archive is refused, naming the journal; the archive stays
// byte for byte as it was, no larger; the journal stays; the other archives of the folder open;
// once the journal is taken away the archive opens and takes a save.
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "isam/archive_fixture.h"
#include "isam/file_in_the_way.h"
#include "journal_builder.h"

namespace isam::test {
namespace {

// What a forged journal is made from: the archive's present page 1, its size in pages and its
// page size.
struct Present {
    std::string page;
    std::uint32_t pages;
    std::uint32_t pageSize;
};

// Page 1 that is no database header ("GARBAGE PAGE ONE"), with `counter` written where a
// database header keeps its change counter.
std::string GarbagePage(const Present& present, std::uint32_t counter) {
    std::string page = "GARBAGE PAGE ONE" + std::string(present.pageSize - 16, 'x');
    Put32(page, 24, counter);
    Put32(page, 28, present.pages);
    Put32(page, 92, counter);
    return page;
}

// A journal of one page record, page 1, recording `pages`.
std::string JournalOfPageOne(const Present& present, std::uint32_t pages, const std::string& page) {
    const JournalLayout layout{present.pageSize};
    return JournalHeader(layout, 1, pages) + JournalRecords(layout, {{1, page}});
}

const struct {
    const char* what;
    std::function<std::string(const Present&)> journal;
} kForged[] = {
    {"a page size not the archive's",
     [](const Present& p) {
         const JournalLayout layout{65536};
         std::string page = p.page + std::string(65536 - p.page.size(), '\0');
         return JournalHeader(layout, 1, p.pages) + JournalRecords(layout, {{1, page}});
     }},
    {"a recorded size of 2^31-1 pages",
     [](const Present& p) { return JournalOfPageOne(p, 0x7fffffff, p.page); }},
    {"a recorded size 100,000 pages beyond",
     [](const Present& p) { return JournalOfPageOne(p, p.pages + 100000, p.page); }},
    {"page 1 not a database header",
     [](const Present& p) { return JournalOfPageOne(p, p.pages, GarbagePage(p, 7)); }},
    {"page 1 not a header, the counter one down copied in",
     [](const Present& p) {
         return JournalOfPageOne(p, p.pages, GarbagePage(p, Get32(p.page, 24) - 1));
     }},
    {"page 1 twice, the second not a header",
     [](const Present& p) {
         const JournalLayout layout{p.pageSize};
         return JournalHeader(layout, 2, p.pages) +
                JournalRecords(layout, {{1, p.page}, {1, GarbagePage(p, Get32(p.page, 24))}});
     }},
    {"page 1 as before the last write, stating more pages than the archive has",
     [](const Present& p) {
         std::string page = p.page;
         Put32(page, 24, Get32(p.page, 24) - 1);
         Put32(page, 92, Get32(p.page, 24) - 1);
         Put32(page, 28, p.pages + 5);
         return JournalOfPageOne(p, p.pages + 5, page);
     }},
    {"the archive's creation", [](const Present& p) { return JournalHeader({p.pageSize}, 0, 0); }},
};

enum class Made { Fresh, FreshByAnEarlierVersion, Written };

class ForgedJournalTest : public TempDirTest {
protected:
    // An archive of the folder `folder` as `made`.
    std::string Make(const std::string& folder, Made made) {
        std::filesystem::create_directory(Path(folder));
        const std::string name = Path(folder + "/ar");
        const std::int32_t h = CreateOpen(name, 8, "x300$,#");
        if (made == Made::Written) {
            for (int r = 0; r < 50; ++r)
                EXPECT_EQ(VmxPut(h, std::to_string(r), {std::string(300, 'r'), 1.0 * r}, 1), kOk);
        }
        VmxClose(h);
        if (made == Made::FreshByAnEarlierVersion) {
            // Left at its first commit: the change counter 1, as its creation wrote it.
            std::string data = Bytes(name + ".ISD");
            Put32(data, 24, 1);
            Put32(data, 92, 1);
            std::ofstream(name + ".ISD", std::ios::binary) << data;
        }
        return name;
    }

    static Present PresentOf(const std::string& name) {
        const std::string data = Bytes(name + ".ISD");
        const std::uint32_t pageSize =
            (static_cast<unsigned char>(data[16]) << 8) | static_cast<unsigned char>(data[17]);
        return {data.substr(0, pageSize), Get32(data, 28), pageSize};
    }
};

TEST_F(ForgedJournalTest, IsNeverPlayedBackAndIsNamed) {
    int trial = 0;
    for (const Made made : {Made::Fresh, Made::FreshByAnEarlierVersion, Made::Written}) {
        for (const auto& forged : kForged) {
            const std::string folder = "f" + std::to_string(trial++);
            const std::string what =
                folder + ": " + forged.what + " beside a " +
                (made == Made::Written ? "written" : "fresh") + " archive" +
                (made == Made::FreshByAnEarlierVersion ? " of an earlier version" : "");
            const std::string name = Make(folder, made);
            const std::string other = Path(folder + "/other");
            VmxClose(CreateOpen(other, 8, "x10$,#"));
            const std::string journal = name + ".ISD-journal";
            std::ofstream(journal, std::ios::binary) << forged.journal(PresentOf(name));
            const std::string data = Bytes(name + ".ISD"), bytes = Bytes(journal);
            for (int open = 0; open < 2; ++open) {
                std::int32_t h = 0;
                EXPECT_EQ(VmxOpen(name, 0, 3, h, ""), kFileInTheWay) << what;
                EXPECT_EQ(LastFileInTheWay().what, FileInTheWay::What::OlderState) << what;
                EXPECT_EQ(LastFileInTheWay().path, journal) << what;
                EXPECT_EQ(VmxOpen(other, 0, 3, h, ""), kOk) << what;
                VmxClose(h);
            }
            // Its size first: a playback may have made it huge.
            ASSERT_EQ(std::filesystem::file_size(name + ".ISD"), data.size()) << what;
            EXPECT_TRUE(Bytes(name + ".ISD") == data) << what << ": the archive changed";
            EXPECT_EQ(Bytes(journal), bytes) << what;
            std::filesystem::remove(journal);
            std::int32_t h = 0;
            ASSERT_EQ(VmxOpen(name, 0, 3, h, ""), kOk) << what;
            EXPECT_EQ(VmxPut(h, "dopo", {std::string("saved"), 1.0}, 1), kOk) << what;
            VmxClose(h);
        }
    }
}

}  // namespace
}  // namespace isam::test
