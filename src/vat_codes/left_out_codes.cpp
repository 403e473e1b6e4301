/*
 * Counts register lines per code text and words the result in Italian for messages and prints. The
 * codes stand in a vector in the order first met, while a hash from code to vector place lets Add
 * merge repeats without a search. The wordings all draw their items from ListedCodes, so they
 * share the same limit and the same closing item.
 */
#include "vat_codes/left_out_codes.h"

#include "platform/control_characters.h"

namespace vat_codes {

namespace {

QString Lines(int lines) {
    return lines == 1 ? QStringLiteral("1 riga") : QStringLiteral("%1 righe").arg(lines);
}

// Each code quoted as a message quotes a name, followed by its lines when `withLines`; past the
// first kListedCodes codes, one more item for how many more codes (and their lines).
QStringList ListedCodes(const LeftOutCodes& leftOut, bool withLines) {
    QStringList items;
    int otherCodes = 0;
    int otherLines = 0;
    for (const LeftOutCodes::Code& code : leftOut.codes()) {
        // The closing item is added only after the loop, so items.size() counts quoted codes
        // alone: twelve codes give ten quoted items and "altri 2 codici".
        if (static_cast<std::size_t>(items.size()) < kListedCodes) {
            QString item = QStringLiteral("\"%1\"").arg(platform::ReadableName(code.code));
            if (withLines) item += QLatin1Char(' ') + Lines(code.lines);
            items << item;
        } else {
            ++otherCodes;
            otherLines += code.lines;
        }
    }
    if (otherCodes > 0) {
        QString item = otherCodes == 1 ? QStringLiteral("un altro codice")
                                       : QStringLiteral("altri %1 codici").arg(otherCodes);
        if (withLines) item += QLatin1Char(' ') + Lines(otherLines);
        items << item;
    }
    return items;
}

}  // namespace

void LeftOutCodes::Add(const QString& code, int lines) {
    // Since nothing is stored without lines, empty() also means that no line was left out.
    if (lines <= 0) return;
    const auto found = index_.constFind(code);
    if (found != index_.constEnd()) {
        codes_[*found].lines += lines;
        return;
    }
    // Taken before the push_back, the size is the place the new code is about to get.
    index_.insert(code, codes_.size());
    codes_.push_back({code, lines});
}

void LeftOutCodes::Add(const LeftOutCodes& other) {
    for (const Code& code : other.codes_) Add(code.code, code.lines);
}

void LeftOutCodes::Clear() {
    codes_.clear();
    index_.clear();
}

int LeftOutCodes::lines() const {
    int lines = 0;
    for (const Code& code : codes_) lines += code.lines;
    return lines;
}

// Meant for a non-empty list: an empty one would still give the sentence, without codes.
QString LeftOutCodesText(const LeftOutCodes& leftOut) {
    return QStringLiteral(
               "Righe non comprese nei totali perché il loro codice Iva non è nella "
               "tabella dei codici Iva: ") +
           ListedCodes(leftOut, true).join(QStringLiteral(", ")) + QLatin1Char('.');
}

QStringList LeftOutPrintLines(const LeftOutCodes& leftOut, int width) {
    if (leftOut.empty()) return {};
    QStringList lines{QStringLiteral("Esclusi dai totali: ") + Lines(leftOut.lines()) +
                      QStringLiteral(" con codici IVA non in tabella:")};
    const QStringList items = ListedCodes(leftOut, true);
    for (qsizetype i = 0; i < items.size(); ++i) {
        // The comma joins the item before measuring, so it counts towards the width. At width 80,
        // "4 righe" makes a heading of 58 characters; `"X9" 1 riga,` brings it to 71, and `"Y1" 3
        // righe` would need 84, so it opens the next line.
        const QString item = i + 1 < items.size() ? items[i] + QLatin1Char(',') : items[i];
        if (lines.back().size() + 1 + item.size() <= width) {
            lines.back() += QLatin1Char(' ') + item;
        } else {
            lines << QStringLiteral("  ") + item;
        }
    }
    return lines;
}

QString LeftOutReason(const LeftOutCodes& leftOut) {
    return QStringLiteral(
               "ci sono righe con codici Iva non presenti nella tabella dei codici Iva: ") +
           ListedCodes(leftOut, false).join(QStringLiteral(", ")) + QLatin1Char('.');
}

}  // namespace vat_codes
