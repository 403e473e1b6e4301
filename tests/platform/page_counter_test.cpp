/*
 * Checks how lines are counted into pages and how the resulting text pages hold their lines. A
 * PageCounter writes into a PageListSink: Line moves the count, Uncounted leaves it alone, and
 * EndPageIfFull closes a page once its count has passed the limit. TakePages then hands over the
 * pages, the one still being written included, and Texts turns them into plain lists to compare.
 * The last test also reads KeptBytes before and after, to follow the room of dropped pages into
 * new ones.
 */
#include "platform/page_counter.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "platform/kept_room.h"

namespace {

using Pages = std::vector<QStringList>;

// Each page's lines as texts.
Pages Texts(const platform::TextPages& pages) {
    Pages texts;
    for (const platform::TextPage& page : pages) texts.push_back(page.Texts());
    return texts;
}

// A heading of two counted lines, the second with the page number; four lines a page.
platform::PageCounter::Frame TwoLineHeading() {
    return {.rule = "===", .linesPerPage = 4, .heading = [](platform::PageCounter& p) {
                p.Line("Titolo");
                p.Line("Pag. " + QString::number(p.page()));
            }};
}

TEST(PageCounter, APageEndsAfterTheLineThatPassesTheLinesPerPageWithTheRule) {
    platform::PageListSink sink;
    {
        platform::PageCounter pages(sink, TwoLineHeading());
        for (int i = 1; i <= 5; ++i) {
            pages.Line(QString::number(i));
            pages.Uncounted("nota");  // never counted
            pages.EndPageIfFull();
        }
        pages.Uncounted("Totale");
        EXPECT_EQ(pages.page(), 2);
        EXPECT_EQ(pages.count(), 4);
    }
    EXPECT_EQ(Texts(sink.TakePages()),
              Pages({{"Titolo", "Pag. 1", "1", "nota", "2", "nota", "3", "nota", "==="},
                     {"Titolo", "Pag. 2", "4", "nota", "5", "nota", "Totale"}}));
}

TEST(PageCounter, ANewPageHasNoRuleAndAHeadingMaySetItsOwnCount) {
    platform::PageListSink sink;
    platform::PageCounter pages(
        sink, {.rule = "===", .linesPerPage = 3, .heading = [](platform::PageCounter& p) {
                   p.Uncounted("Titolo");
                   p.SetCount(2);
               }});
    pages.Line("1");
    pages.EndPageIfFull();
    EXPECT_EQ(pages.count(), 3);
    pages.NewPage();
    EXPECT_EQ(pages.count(), 2);
    pages.SetHeading([](platform::PageCounter& p) { p.Line("Riepilogo"); });
    pages.Line("2");
    pages.Line("3");
    pages.EndPageIfFull();
    pages.Line("4");
    EXPECT_EQ(Texts(sink.TakePages()),
              Pages({{"Titolo", "1"}, {"Titolo", "2", "3", "==="}, {"Riepilogo", "4"}}));
}

// A page's lines kept in one text: each read back whole, an empty one too, and a line handed
// as a view is the page's own copy.
TEST(TextPage, EachLineReadBackAsWritten) {
    platform::TextPage page;
    QString buffer = QStringLiteral("prima riga");
    page.AddLine(buffer);
    buffer.fill(u'x');
    page.AddLine(QStringView());
    page.AddLine(u"terza, più lunga");
    ASSERT_EQ(page.lines.size(), 3u);
    EXPECT_EQ(page.Text(page.lines[0]), u"prima riga");
    EXPECT_TRUE(page.Text(page.lines[1]).isEmpty());
    EXPECT_EQ(page.Texts(), QStringList({"prima riga", "", "terza, più lunga"}));
}

// Dropped pages are kept for the next model's pages, which read back only their own lines.
TEST(TextPages, TheNextPagesAreMadeInTheRoomOfThoseDroppedAndHoldOnlyTheirOwnLines) {
    // A difference is measured, since earlier tests may have left kept room of their own.
    const std::size_t keptBefore = platform::KeptBytes();
    {
        platform::PageListSink sink;
        platform::PageCounter pages(sink, TwoLineHeading());
        for (int i = 1; i <= 9; ++i) {
            pages.Line(QStringLiteral("una riga piuttosto lunga del primo registro ") +
                       QString::number(i));
            pages.EndPageIfFull();
        }
        // Each page takes three lines after its heading, so the ninth line fills the third page
        // and a fourth holds the heading alone. The returned pages are a temporary, dropped at the
        // end of this statement.
        EXPECT_EQ(sink.TakePages().size(), 4u);
    }
    const std::size_t kept = platform::KeptBytes();
    EXPECT_GT(kept, keptBefore);
    platform::PageListSink sink;
    {
        platform::PageCounter pages(sink, TwoLineHeading());
        pages.Line("1");
        pages.EndPageIfFull();
        pages.NewPage();
        pages.Line("2");
    }
    EXPECT_LT(platform::KeptBytes(), kept);
    EXPECT_EQ(Texts(sink.TakePages()),
              Pages({{"Titolo", "Pag. 1", "1"}, {"Titolo", "Pag. 2", "2"}}));
}

}  // namespace
