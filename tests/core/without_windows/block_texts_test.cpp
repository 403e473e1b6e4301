// Texts made into shared blocks: each is the text QString would make, and stays so
// however the others are used, changed or freed.
#include "core/block_texts.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "core/utf8_text.h"

namespace {

using core::BlockTexts;

TEST(BlockTexts, NumbersAndTextsAreTheTextsQtMakes) {
    BlockTexts texts;
    for (const long long value : {0LL, 7LL, -1LL, -15LL, 3000LL, 99999LL, LLONG_MIN, LLONG_MAX}) {
        SCOPED_TRACE(value);
        const QString text = texts.Number(value);
        EXPECT_EQ(text, QString::number(value));
        EXPECT_EQ(text.utf16()[text.size()], 0);
    }
    const std::string longest(64, '7');
    const std::string longer(65, '7');
    for (const std::string& stored : {std::string(), std::string("12/A"), std::string(" 00012 "),
                                      std::string("N\xC2\xB0 12"), longest, longer}) {
        SCOPED_TRACE(stored);
        const QString text = texts.Text(stored);
        EXPECT_EQ(text, core::TextOf(stored));
        EXPECT_EQ(text.isNull(), core::TextOf(stored).isNull());
        EXPECT_EQ(text.utf16()[text.size()], 0);
    }
    const QString line = QString(90, u'x') + QStringLiteral("Società €");
    for (const QString& given : {QString(), QStringLiteral(""), QStringLiteral("10/03/2024      7"),
                                 line, QString(256, u'L'), QString(257, u'L')}) {
        SCOPED_TRACE(given.size());
        const QString text = texts.Text(QStringView(given));
        EXPECT_EQ(text, given);
        EXPECT_EQ(text.isNull(), given.isNull());
        EXPECT_EQ(text.utf16()[text.size()], 0);
    }
}

// Enough texts to fill several blocks, kept after their maker is gone, some changed, some
// freed: the others keep their own characters.
TEST(BlockTexts, TextsOutliveTheirMakerAndAChangedOneLeavesTheOthers) {
    auto texts = std::make_unique<BlockTexts>();
    std::vector<QString> made;
    for (long long n = 0; n < 3000; ++n)
        made.push_back(n % 2 == 0 ? texts->Number(n * 1001)
                                  : texts->Text(std::to_string(n) + "/A"));
    texts.reset();

    const QString copy = made[10];
    made[10].append(QStringLiteral("99"));
    made[11][0] = u'x';
    made[12].clear();
    made[13] = made[13].toUpper();
    for (std::size_t n = 100; n < 2000; ++n) made[n] = QString();
    made[2999].append(QStringLiteral("-fine"));
    made[2998].resize(40, u'0');

    EXPECT_EQ(copy, QStringLiteral("10010"));
    EXPECT_EQ(made[10], QStringLiteral("1001099"));
    EXPECT_EQ(made[11], QStringLiteral("x1/A"));
    EXPECT_TRUE(made[12].isEmpty());
    EXPECT_EQ(made[13], QStringLiteral("13/A"));
    EXPECT_EQ(made[2999], QStringLiteral("2999/A-fine"));
    EXPECT_EQ(made[2998], QString::number(2998 * 1001).leftJustified(40, u'0'));
    for (std::size_t n = 0; n < made.size(); ++n) {
        if ((n >= 10 && n <= 13) || (n >= 100 && n < 2000) || n >= 2998) continue;
        const QString expected = n % 2 == 0 ? QString::number(static_cast<long long>(n) * 1001)
                                            : QString::number(n) + QStringLiteral("/A");
        ASSERT_EQ(made[n], expected) << n;
        ASSERT_EQ(made[n].utf16()[made[n].size()], 0) << n;
    }
}

// The last text left of a block is its only holder: changed, it grows over the room of the
// texts freed after it, or out of the block.
TEST(BlockTexts, TheLastTextOfABlockChangesAsItsOwn) {
    auto texts = std::make_unique<BlockTexts>();
    QString last = texts->Number(5);
    QString freed = texts->Number(6);
    texts.reset();
    freed = QString();
    last.append(QStringLiteral("xyz"));
    EXPECT_EQ(last, QStringLiteral("5xyz"));
    last.resize(5000, u'1');
    EXPECT_EQ(last, QStringLiteral("5xyz") + QString(4996, u'1'));
}

// A text is shared while its maker may still make texts in its block, and its block's only
// holder once the maker and the block's other texts are gone: the block's count of holders is
// exact, in a filled block and in the last one alike.
TEST(BlockTexts, ABlockIsHeldByItsTextsAlone) {
    auto texts = std::make_unique<BlockTexts>();
    std::vector<QString> made;
    for (long long n = 0; n < 2000; ++n) made.push_back(texts->Number(n));  // several blocks
    const QString first = made.front();
    const QString last = made.back();
    EXPECT_FALSE(made.back().isDetached());
    texts.reset();
    made.clear();
    EXPECT_TRUE(first.isDetached());
    EXPECT_TRUE(last.isDetached());
    EXPECT_EQ(first, QStringLiteral("0"));
    EXPECT_EQ(last, QStringLiteral("1999"));
}

}  // namespace
