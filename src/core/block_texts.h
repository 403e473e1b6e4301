// BlockTexts: many short texts (document numbers, whole-euro amounts, a report's printed lines)
// made one after the other into blocks of memory that the texts share, instead of one
// allocation each. Each text is a QString like any other: it holds its block by Qt's own
// reference count (the block is freed with the last text of it), copies share it, a text
// changed is copied out of the block first, and its characters end with a terminating null as
// every QString's do. A block holds the texts of some hundred cells or some ten printed lines;
// what keeps the texts (a load's rows, a printed document) frees their blocks together. The
// references a block's texts hold are taken on it in one step when the block is made (as many
// as it could hold texts), and those left over handed back when the next block is made or the
// BlockTexts goes, so that a text made costs no atomic operation of its own.
//
//   core::BlockTexts texts;
//   cells << texts.Number(12) << texts.Text(line.documentNumber);
//   control.AddText(texts.Text(line.View()));
#pragma once

#include <QString>
#include <QStringView>
#include <string_view>

namespace core {

class BlockTexts {
public:
    BlockTexts() = default;
    BlockTexts(const BlockTexts&) = delete;
    BlockTexts& operator=(const BlockTexts&) = delete;
    ~BlockTexts() { HandBack(); }

    // The decimal text of a whole number, as QString::number writes it.
    QString Number(long long value);
    // A stored text (UTF-8) as core::TextOf makes it; a longer or other than ASCII one made on
    // its own.
    QString Text(std::string_view utf8);
    // A text of UTF-16 characters as QStringView::toString makes it (a printed line); a longer
    // one made on its own.
    QString Text(QStringView text);

private:
    // Room for `length` characters and their null, in the current block or a new one.
    char16_t* Room(qsizetype length);
    // The text of the `length` characters just written at `at`, one more holder of the block.
    QString Made(char16_t* at, qsizetype length);
    // Hands back the references taken on the block that no text took.
    void HandBack();

    QString block_;  // held by the texts made from it, and by this until it is full
    qsizetype used_ = 0;
    int unused_ = 0;  // references taken on the block for texts not made yet
};

}  // namespace core
