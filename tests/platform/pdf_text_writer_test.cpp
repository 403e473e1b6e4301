// The direct PDF writer of text lines against the page painter's PDF of the same document:
// the same sheets, the same text read back, every word in the same place; and the documents
// it leaves to the painter.
#include "platform/pdf_text_writer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/print_render.h"
#include "support/pdf_text.h"

namespace pdftextwriter {
namespace {

// Start must come before the first line and End after the last, because End settles the layout of
// the page still open. The document is returned by value, so it outlives the builder.
platform::PrintDocument Built(const std::function<void(platform::DocumentBuilder&)>& write) {
    platform::DocumentBuilder builder;
    builder.Start();
    write(builder);
    builder.End();
    return builder.document();
}

// Each round adds 18 characters: a number padded to 4 and 14 of text with accented letters. For 80
// characters five rounds give 90, and the last 10 are cut off. The running number makes the words
// of a line differ, so a swapped word shows up in the comparison.
QString Columns(int count) {
    QString line;
    for (int i = 0; line.size() < count; ++i) line += QStringLiteral("%1 Società più  ").arg(i, 4);
    return line.left(count);
}

// A register's page: rules, headings, accented names and amounts, a bold line, a smaller
// font, empty lines, every plain character; its lines too wide for portrait by `width`
// characters.
platform::PrintDocument Register(int width) {
    return Built([width](platform::DocumentBuilder& builder) {
        for (int page = 0; page < 2; ++page) {
            if (page > 0) builder.NewPage();
            builder.AddLine(QString(width, QChar(0x00AF)));
            // The builder's font holds for every line added after it is set, so bold and size are
            // put back by hand. Without that the second page would start in the font left by the
            // first.
            builder.font().bold = true;
            builder.AddLine(QStringLiteral("REGISTRO IVA ACQUISTI   Mese: Marzo  Anno: 2026"));
            builder.font().bold = false;
            builder.AddLine(QString());
            builder.font().pointSize = 8;
            builder.AddLine(QStringLiteral("Via Garibaldi, 1 - Forlì (FC) «perché» ½ ° ñ ÿ"));
            builder.font().pointSize = 10;
            // Every plain character, 48 a line: the codes of some glyphs are the delimiters
            // of a string in the file, or its ends of line.
            QString plain;
            for (char16_t u = 0x20; u <= 0xFF; ++u) {
                // The range takes in control codes too, so the writer's own test of plain text
                // picks the characters. Should the writer come to accept more of them, they enter
                // this page without a change here.
                if (platform::IsPlainText(QString(QChar(u)))) plain += QChar(u);
            }
            for (qsizetype from = 0; from < plain.size(); from += 48)
                builder.AddLine(plain.mid(from, 48));
            for (int line = 0; line < 30; ++line) {
                builder.AddLine(line % 3 == 2 ? QString(width, QLatin1Char('-'))
                                              : Columns(width - line % 7));
            }
        }
    });
}

// Gives back the path on success and an empty string when the file can't be opened or the writer
// reports failure, which the tests check before reading. The file closes as the function returns,
// so its bytes are on disk when the path is used.
QString Written(const QString& file, const std::function<bool(QIODevice&)>& write) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || !write(out)) return {};
    return file;
}

struct Case {
    const char* name;
    int width;  // characters a line
};

// Runs the comparison once for each Case, so a failure names the width that caused it.
class TextPdfMatchesThePainter : public testing::TestWithParam<Case> {};

TEST_P(TextPdfMatchesThePainter, SameSheetsTextAndPlaces) {
    const platform::PrintDocument document = Register(GetParam().width);
    QTemporaryDir dir;
    // Anything but Written counts as failure here, NotTextOnly included: the register must stay
    // within what the direct writer takes, or the test would compare nothing.
    const QString direct = Written(dir.filePath("diretto.pdf"), [&](QIODevice& device) {
        return platform::WriteTextPdf(document, device) == platform::TextPdf::Written;
    });
    const QString painted = Written(dir.filePath("dipinto.pdf"), [&](QIODevice& device) {
        return platform::PaintPdf(document, device);
    });
    ASSERT_FALSE(direct.isEmpty());
    ASSERT_FALSE(painted.isEmpty());

    EXPECT_EQ(testsupport::PdfPages(direct), testsupport::PdfPages(painted));
    // The painter's PDF is the reference; both files go through the same reader, so its rounding
    // and its way of splitting words affect the two sides alike.
    const std::vector<testsupport::PdfSheet> expected = testsupport::PdfSheets(painted);
    const std::vector<testsupport::PdfSheet> sheets = testsupport::PdfSheets(direct);
    ASSERT_EQ(sheets.size(), expected.size());
    // The two PDFs could agree and still both lack a page, so the count is also held against the
    // document itself.
    ASSERT_EQ(static_cast<int>(sheets.size()), document.PageCount());
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        EXPECT_EQ(sheets[s].size, expected[s].size);
        // Fatal, because the loop below uses one index for both word lists and would read past the
        // shorter one.
        ASSERT_EQ(sheets[s].words.size(), expected[s].words.size()) << "sheet " << s;
        for (std::size_t w = 0; w < sheets[s].words.size(); ++w) {
            const testsupport::PdfWord& word = sheets[s].words[w];
            const testsupport::PdfWord& want = expected[s].words[w];
            EXPECT_EQ(word.text, want.text);
            // The largest shift among the four edges of the word's box. A wrong font size or
            // stretch moves the right or bottom edge even when the word starts in the right place,
            // so comparing the top left corner would not be enough.
            const double apart = std::max({std::abs(word.box.left() - want.box.left()),
                                           std::abs(word.box.top() - want.box.top()),
                                           std::abs(word.box.right() - want.box.right()),
                                           std::abs(word.box.bottom() - want.box.bottom())});
            EXPECT_LT(apart, 1e-4) << qPrintable(word.text) << " on sheet " << s;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, TextPdfMatchesThePainter,
                         testing::Values(Case{"Portrait", 80}, Case{"Condensed", 105},
                                         Case{"Landscape", 140}, Case{"Wrapped", 260}),
                         [](const testing::TestParamInfo<Case>& info) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // letters and digits but no blanks.
                             return std::string(info.param.name);
                         });

TEST(TextPdfTest, DocumentsBeyondPlainLinesAreLeftToThePainter) {
    // Each document has one trait that plain text lines lack, and is otherwise as small as
    // possible, so a wrong answer points to the check for that trait. The last has no pages
    // because it never went through a builder.
    const std::vector<std::pair<const char*, platform::PrintDocument>> documents = {
        {"rich text", Built([](auto& b) { b.AddRichText("<p>Nota <b>in grassetto</b></p>"); })},
        {"underline", Built([](auto& b) {
             b.font().underline = true;
             b.AddLine("Sottolineato");
         })},
        {"a font of many widths", Built([](auto& b) {
             b.font().family = "Arial";
             b.AddLine("Proporzionale");
         })},
        {"a character beyond Latin-1", Built([](auto& b) { b.AddLine("Totale € 12,00"); })},
        {"a table", Built([](auto& b) {
             b.StartTable(2, 1, 100, 20, 0);
             b.SetCellText(1, 1, "Cella");
             b.EndTable();
         })},
        {"no page", platform::PrintDocument{}},
    };
    for (const auto& [name, document] : documents) {
        QTemporaryDir dir;
        QFile file(dir.filePath("prova.pdf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(platform::WriteTextPdf(document, file), platform::TextPdf::NotTextOnly) << name;
        // The refusal has to come before the first byte is written: an empty file shows that the
        // document was judged whole, not given up halfway.
        EXPECT_EQ(file.size(), 0) << name;
    }
}

TEST(TextPdfTest, ADeviceThatRefusesTheFileIsAFailure) {
    QFile closed;  // never opened: every write fails
    // Register(80) is a document the direct writer accepts, as the Portrait case shows, so the
    // answer here comes from the device and must be Failed, not NotTextOnly.
    EXPECT_EQ(platform::WriteTextPdf(Register(80), closed), platform::TextPdf::Failed);
}

}  // namespace
}  // namespace pdftextwriter
