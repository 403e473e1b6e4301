#include "vat_codes/left_out_codes.h"

#include <QStringList>

#include "platform/control_characters.h"

namespace vat_codes {

namespace {

QString Lines(int lines) {
    return lines == 1 ? QStringLiteral("1 riga") : QStringLiteral("%1 righe").arg(lines);
}

}  // namespace

void LeftOutCodes::Add(const QString& code, int lines) {
    if (lines <= 0) return;
    const auto found = index_.constFind(code);
    if (found != index_.constEnd()) {
        codes_[*found].lines += lines;
        return;
    }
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

QString LeftOutCodesText(const LeftOutCodes& leftOut) {
    QStringList parts;
    int otherCodes = 0;
    int otherLines = 0;
    for (const LeftOutCodes::Code& code : leftOut.codes()) {
        if (static_cast<std::size_t>(parts.size()) < kListedCodes) {
            parts << QStringLiteral("\"%1\" %2")
                         .arg(platform::ReadableName(code.code), Lines(code.lines));
        } else {
            ++otherCodes;
            otherLines += code.lines;
        }
    }
    if (otherCodes > 0) {
        parts << (otherCodes == 1 ? QStringLiteral("un altro codice")
                                  : QStringLiteral("altri %1 codici").arg(otherCodes)) +
                     QLatin1Char(' ') + Lines(otherLines);
    }
    return QStringLiteral(
               "Righe non comprese nei totali perché il loro codice Iva non è nella "
               "tabella dei codici Iva: ") +
           parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}

}  // namespace vat_codes
