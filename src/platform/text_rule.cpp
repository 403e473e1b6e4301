#include "platform/text_rule.h"

#include <algorithm>

namespace platform {

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kDelete = 127;

// The text if the rule takes it as it stands, none otherwise.
std::optional<QString> TakenAsItStands(const TextRule& rule, const QString& text) {
    if (rule(text) != text) return std::nullopt;
    return text;
}

}  // namespace

std::optional<QString> DigitsOnly(const QString& text) {
    const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!digits) return std::nullopt;
    return text;
}

bool IsTakenOut(const QString& before, const QString& after) {
    if (after.size() > before.size()) return false;
    qsizetype start = 0;
    while (start < after.size() && after.at(start) == before.at(start)) ++start;
    // What is left of `after` ends `before`.
    return QStringView(before).right(after.size() - start) == QStringView(after).mid(start);
}

std::optional<QString> EditedText(const TextRule& rule, const QString& before,
                                  const QString& after) {
    if (after == before) return after;
    if (IsTakenOut(before, after)) return TakenAsItStands(rule, after);
    return rule(after);
}

std::optional<QString> TypedKey(const TextRule& rule, const QString& text, int caret, QChar key) {
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    QString left = text;
    if (key == QChar(kBackspace)) {
        if (caret > 0) left.remove(caret - 1, 1);
    } else if (key == QChar(kDelete)) {
        if (caret < text.size()) left.remove(caret, 1);
    } else if (key.isPrint()) {
        left.insert(caret, key);
    }
    // A key that changes nothing (Tab, Enter, Backspace at the start) leaves the text as it is.
    if (left == text) return left;
    return TakenAsItStands(rule, left);
}

}  // namespace platform
