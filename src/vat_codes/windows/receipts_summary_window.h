// RIEPCORR "Riepilogo iva corrispettivi": the receipts of a period of the open year summed
// by VAT rate, with the taxable sum, the VAT and their total for each rate and in all.
#pragma once

#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;

namespace core {
class DateField;
}

namespace vat_codes {

class RIEPCORR : public QWidget {
    Q_OBJECT
public:
    explicit RIEPCORR(QWidget* parent = nullptr);

    QLabel* Label1;
    core::DateField* text1;  // start date
    QLabel* Label2;
    core::DateField* Text2;  // end date
    // Element 8 is the column heading; 1 to 7 the result rows laid out below it, and from
    // 9 on the rows added below those when a period has more rates (element 0 unused).
    std::vector<QLabel*> Aliquota;
    std::vector<QLabel*> Totale;
    std::vector<QLabel*> Imponibile;
    std::vector<QLabel*> Iva;
    QLabel* Label3;  // grand total
    QPushButton* command1;
    QPushButton* Command2;

    void SummariseReceiptsVat();  // command1
    void Command2Click();

    // The number of result rows the window has (7 at least).
    int resultRows() const;
    // The element of the label arrays that shows result row `row` (1 and up).
    static int ElementOfRow(int row) { return row <= 7 ? row : row + 1; }

private:
    void formLoad();
    void clearResults();
    void ensureResultRows(int rows);
    void layOutFooter();
    // The left of column `c` (0 the rate, 1 to 3 the amounts), in twips.
    int columnLeft(int c) const;
    int rows_ = 0;
    int amountWidth_ = 0;  // the width of the amount columns, in twips
};

}  // namespace vat_codes
