#include "platform/page_counter.h"

#include <gtest/gtest.h>

namespace {

using Pages = std::vector<QStringList>;

// Each page's lines as texts.
Pages Texts(const std::vector<platform::PageLines>& pages) {
    Pages texts;
    for (const platform::PageLines& page : pages) texts.push_back(page.Lines());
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
TEST(PageLines, EachLineReadBackAsWrittenWhateverTheRoomTaken) {
    platform::PageLines page;
    page.Reserve(1, 2);
    QString buffer = QStringLiteral("prima riga");
    page.Append(buffer);
    buffer.fill(u'x');
    page.Append(QStringView());
    page.Append(u"terza, più lunga dello spazio riservato");
    ASSERT_EQ(page.size(), 3);
    EXPECT_EQ(page[0], u"prima riga");
    EXPECT_TRUE(page[1].isEmpty());
    EXPECT_EQ(page.back(), u"terza, più lunga dello spazio riservato");
    EXPECT_EQ(page.Lines(),
              QStringList({"prima riga", "", "terza, più lunga dello spazio riservato"}));
}

}  // namespace
