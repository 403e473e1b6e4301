// The register lines that a sum by VAT code could not take: lines whose code no row of the VAT
// code table holds (a code emptied in the table while lines still name it, a restored line).
// Each code text is kept with the number of its lines, in the order met, so that every sum that
// leaves lines out - the settlements, the registers' totals, the VAT situation - says which
// codes and how many lines, and a definitive settlement or register print is not stored while
// any stands (LeftOutCodesText is what they show, LeftOutPrintLines what their prints write under
// the totals, LeftOutReason why a definitive one was not stored).
//
//   LeftOutCodes leftOut;
//   if (!matched) leftOut.Add(line.vatCode, 1);
//   if (!leftOut.empty()) core::ShowMessage(LeftOutCodesText(leftOut), ...);
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <vector>

namespace vat_codes {

class LeftOutCodes {
public:
    struct Code {
        QString code;  // as the lines hold it
        int lines = 0;
    };

    // `lines` more lines of the code; none (0) adds nothing.
    void Add(const QString& code, int lines);
    // Every code of `other`, with its lines.
    void Add(const LeftOutCodes& other);
    void Clear();

    bool empty() const { return codes_.empty(); }
    // The lines of every code.
    int lines() const;
    const std::vector<Code>& codes() const { return codes_; }

private:
    std::vector<Code> codes_;
    QHash<QString, std::size_t> index_;  // a code's place in codes_
};

// What a sum says of the lines it left out: "Righe non comprese nei totali perché il loro codice
// Iva non è nella tabella dei codici Iva: "X9" 1 riga, "Y1" 3 righe." Each code quoted as a
// message quotes a name (platform::ReadableName); past the first kListedCodes codes, how many
// more codes and lines.
inline constexpr std::size_t kListedCodes = 10;
QString LeftOutCodesText(const LeftOutCodes& leftOut);

// The same on the paper, at the end of the totals it concerns: "Esclusi dai totali: 4 righe con
// codici IVA non in tabella: "X9" 1 riga, "Y1" 3 righe", cut between codes into lines of at most
// `width` characters (a code longer than that on a line of its own), the later ones indented by
// two blanks; no line when nothing was left out.
QStringList LeftOutPrintLines(const LeftOutCodes& leftOut, int width);

// Why a definitive print was not stored: "ci sono righe con codici Iva non presenti nella tabella
// dei codici Iva: "X9", "Y1"." (past the first kListedCodes codes, how many more).
QString LeftOutReason(const LeftOutCodes& leftOut);

}  // namespace vat_codes
