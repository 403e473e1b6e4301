// Stored texts read as their UTF-8 bytes (a row read of the store) made into the program's
// values: TextOf for one text; LastMade for a run of lines that mostly repeat the text of the
// line before (a document's number), its value made again only when the bytes change; TextMap,
// a map keyed by stored texts that finds a text by its bytes without making a key of them;
// ValuesByText, values made once for each such key (a party's name by its code); and
// SharedTexts, the texts of lines that come back to a few texts in any order (the document
// dates of a period), each made once.
//
// ValuesByText is how a report looks each name up once (a party's name read once per report,
// not once per line), as report_bench's raw SQLite side does with its map, without a QString
// made of each line's code. It pays in report_bench (100,000 documents, bench/RESULTS.md): the
// sales register at 2.0 times raw SQLite with it, 3.6-3.7 with the names looked up by a QString
// key; the communication loaders 1.59-1.63 against 1.63-1.69; the account card 1.59-1.64
// against 1.65-1.67.
//
//   core::TextMap<QString> names;
//   auto it = names.find(line.partyCode);
#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace core {

// Writes each byte of `utf8` widened to a UTF-16 unit at `out` (room for utf8.size()) and
// answers whether they were all plain ASCII, when the units written are the text; otherwise
// they are not, and the text is TextOf's. One pass with one branch a byte.
inline bool WidenAscii(std::string_view utf8, char16_t* out) {
    unsigned char bits = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        bits |= byte;
        *out++ = byte;
    }
    return bits < 0x80;
}

// A stored text as the program reads it.
inline QString TextOf(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// What `Make` makes of a text's bytes, made again only when the bytes differ from the last ones
// asked about: lines read in order repeat a document's or a day's text.
template <class T, T (*Make)(std::string_view)>
class LastMade {
public:
    // The value of the bytes; valid until the next call with other bytes.
    const T& Of(std::string_view utf8) {
        if (!known_ || utf8 != bytes_) {
            bytes_.assign(utf8);
            value_ = Make(utf8);
            known_ = true;
        }
        return value_;
    }

private:
    std::string bytes_;
    T value_{};
    bool known_ = false;
};

// Hashes a text by its bytes, whether held (std::string) or viewed.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};
template <class T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

// Values kept by the stored bytes of their keys (a party's code, a VAT code), each made once
// the first time its key is asked for; the last key asked for is found again without a look-up
// (the lines of a day or a document often share it).
template <class T>
class ValuesByText {
public:
    // The value of `key`, made by make(key) the first time; valid while this lives.
    template <class Make>
    const T& Of(std::string_view key, Make&& make) {
        if (last_ == nullptr || key != last_->first) {
            auto it = values_.find(key);
            if (it == values_.end()) it = values_.emplace(std::string(key), make(key)).first;
            last_ = &*it;
        }
        return last_->second;
    }

private:
    TextMap<T> values_;
    const std::pair<const std::string, T>* last_ = nullptr;  // in values_, whose nodes stay put
};

class SharedTexts {
public:
    const QString& Of(std::string_view utf8) { return texts_.Of(utf8, &TextOf); }

private:
    ValuesByText<QString> texts_;
};

}  // namespace core
