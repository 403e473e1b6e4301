#include "core/block_texts.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "core/utf8_text.h"

namespace core {

namespace {

// The characters of a block, the longest stored text made in one, and the longest text of
// UTF-16 characters (a printed line).
constexpr qsizetype kBlockLength = 2048;
constexpr std::size_t kLongestShared = 64;
constexpr qsizetype kLongestLine = 256;

}  // namespace

QString BlockTexts::Number(long long value) {
    std::array<char, 24> digits;
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    const qsizetype length = end - digits.data();
    char16_t* at = Room(length);
    std::copy(static_cast<const char*>(digits.data()), end, at);
    return Made(at, length);
}

QString BlockTexts::Text(std::string_view utf8) {
    const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (utf8.empty() || utf8.size() > kLongestShared ||
        !std::all_of(utf8.begin(), utf8.end(), ascii))
        return core::TextOf(utf8);
    const auto length = static_cast<qsizetype>(utf8.size());
    char16_t* at = Room(length);
    std::copy(utf8.begin(), utf8.end(), at);
    return Made(at, length);
}

QString BlockTexts::Text(QStringView text) {
    if (text.isEmpty() || text.size() > kLongestLine) return text.toString();
    char16_t* at = Room(text.size());
    std::copy(text.utf16(), text.utf16() + text.size(), at);
    return Made(at, text.size());
}

char16_t* BlockTexts::Room(qsizetype length) {
    if (block_.isNull() || used_ + length + 1 > kBlockLength) {
        HandBack();
        block_ = QString(kBlockLength, Qt::Uninitialized);
        used_ = 0;
        // A text takes at least its null: a block holds no more texts than characters.
        unused_ = int(kBlockLength);
        block_.data_ptr().d_ptr()->ref_.fetchAndAddRelaxed(unused_);
    }
    // The block's characters as they are: through the QString they would be copied out of the
    // block, which its texts share. Nothing of the block past used_ is any text's yet.
    return block_.data_ptr().data() + used_;
}

QString BlockTexts::Made(char16_t* at, qsizetype length) {
    at[length] = u'\0';
    used_ += length + 1;
    --unused_;  // the text holds one of the references taken on the block
    return QString(QString::DataPointer(block_.data_ptr().d_ptr(), at, length));
}

void BlockTexts::HandBack() {
    // The block itself is still held here, so its count stays above zero.
    if (unused_ > 0) block_.data_ptr().d_ptr()->ref_.fetchAndSubRelease(unused_);
    unused_ = 0;
}

}  // namespace core
