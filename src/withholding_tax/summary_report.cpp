/*
 * Lays out the yearly withholding summary as lines of text sent to a report target. The suppliers
 * that print are gathered into blocks first, so that page breaks count them alone; each block is
 * then written and its rounded sums join the totals, which go on a last page. The sums arrive
 * ready in the input, and only the personal data is read from the chart, block by block.
 */
#include "withholding_tax/summary_report.h"

#include "core/report_columns.h"
#include "platform/report_target.h"
#include "withholding_tax/report_text.h"
#include "withholding_tax/suppliers.h"

namespace withholding_tax {

using core::AmountColumn;

namespace {

// A page opens at block indexes 0, 3, 6 and closes after 2, 5, 8 or after the last block, so both
// tests in WriteWithholdingSummary depend on this value.
constexpr int kBlocksPerPage = 3;
// The sums and totals are sums the money type computed: their column holds the widest after a
// blank, so that each figure of a block, however wide, ends where the others end.
int AmountWidth() { return core::AmountColumnWidth(core::Domain::ShownTotal); }
constexpr int kBlankLinesBetweenBlocks = 4;

QString Rule() { return QString(80, QChar(0x00AF)); }

void WriteHeading(platform::ReportTarget& control, const SummaryInput& input) {
    control.AddText(Rule());
    control.AddText(QStringLiteral("Data: ") + input.date + QString(12, QLatin1Char(' ')) +
                    QStringLiteral("RIEPILOGO RITENUTE D'ACCONTO"));
    control.AddText(input.companyName);
    control.AddText(Rule());
}

struct Block {
    QString id;
    SupplierSums sums;
};

// A supplier that is not found comes back as an empty record, so its personal lines print blank
// while `found` puts the id in the name line. The sums do not depend on the chart read.
void WriteBlock(platform::ReportTarget& control, const Block& block, int chartReadPosition) {
    bool found = false;
    const core::ChartEntryRecord supplier = ReadSupplier(block.id, chartReadPosition, &found);
    const auto line = [&](const char* label, const QString& value) {
        control.AddText(QString::fromUtf8(label) + value);
    };
    // Each label is padded to 22 characters so that the values start in the same column; a changed
    // label needs its blanks adjusted.
    line("Codice fiscale:       ", supplier.taxCode);
    line("Cognome Nome:         ", found ? supplier.description : block.id);
    line("Data nascita:         ", BirthDate(supplier.birthDate));
    line("Comune nascita:       ", supplier.birthTown);
    line("Prov. nascita         ", supplier.birthProvince);
    line("Comune domicilio:     ", supplier.town);
    line("Provincia:            ", supplier.province);
    line("Indirizzo domicilio:  ", supplier.address);
    line("Lordo corrisposto:    ", AmountColumn(block.sums.gross, AmountWidth()));
    line("Somme non soggette:   ", AmountColumn(block.sums.notSubject, AmountWidth()));
    line("Imponibile:           ", AmountColumn(block.sums.taxable, AmountWidth()));
    line("Ritenute operate:     ", AmountColumn(block.sums.withheld, AmountWidth()));
    control.AddText(Rule());
}

}  // namespace

void WriteWithholdingSummary(platform::ReportTarget& control, const SummaryInput& input) {
    std::vector<Block> blocks;
    for (const QString& id : input.supplierIds) {
        // A listed supplier may have no sums at all, so it is looked up without assuming an entry;
        // it is skipped just like one whose withheld sum is zero.
        const auto found = input.sums.find(id);
        if (found == input.sums.end() || found->second.withheld.IsZero()) continue;
        blocks.push_back({id, found->second});
    }
    SupplierSums totals;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // With four blocks, index 0 opens the first page and index 2 closes it, then index 3 opens
        // the second page and closes it as the last block. With no blocks the loop does nothing
        // and only the totals page is written.
        if (i % kBlocksPerPage == 0) {
            WriteHeading(control, input);
            control.AddText(QString());
            control.AddText(QString());
        } else {
            for (int n = 0; n < kBlankLinesBetweenBlocks; ++n) control.AddText(QString());
        }
        WriteBlock(control, blocks[i], input.chartReadPosition);
        // Rounded before adding, so that the totals agree with the printed figures: two sums of
        // 10.004 print as 10.00 each and total 20.00, where adding them unrounded would show
        // 20.01.
        totals.gross += blocks[i].sums.gross.RoundToShownCent();
        totals.notSubject += blocks[i].sums.notSubject.RoundToShownCent();
        totals.taxable += blocks[i].sums.taxable.RoundToShownCent();
        totals.withheld += blocks[i].sums.withheld.RoundToShownCent();
        if (i % kBlocksPerPage == kBlocksPerPage - 1 || i + 1 == blocks.size()) control.NewPage();
    }
    // The last block has already closed its page, so the totals start on a fresh one.
    WriteHeading(control, input);
    control.AddText(QString());
    control.AddText(QString());
    control.AddText(QStringLiteral("Totale Lordo corrisposto:    ") +
                    AmountColumn(totals.gross, AmountWidth()));
    control.AddText(QStringLiteral("Totale Somme non soggette:   ") +
                    AmountColumn(totals.notSubject, AmountWidth()));
    control.AddText(QStringLiteral("Totale Imponibile:           ") +
                    AmountColumn(totals.taxable, AmountWidth()));
    control.AddText(QStringLiteral("Totale Ritenute operate:     ") +
                    AmountColumn(totals.withheld, AmountWidth()));
}

}  // namespace withholding_tax
