// RIEPCORR "Riepilogo iva corrispettivi": the receipts of a period of the open year summed
// by VAT rate, with the taxable sum, the VAT and their total for each rate and in all.
#pragma once

#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;

namespace platform {
class MaskedEdit;
}

namespace vatcodes {

class RIEPCORR : public QWidget {
    Q_OBJECT
public:
    explicit RIEPCORR(QWidget* parent = nullptr);

    QLabel* Label1;
    platform::MaskedEdit* text1;  // start date
    QLabel* Label2;
    platform::MaskedEdit* Text2;  // end date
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
    void text1GotFocus();
    void Text2GotFocus();
    void text1LostFocus();
    void Text2LostFocus();

    // The number of result rows the window has (7 at least).
    int resultRows() const;
    // The element of the label arrays that shows result row `row` (1 and up).
    static int ElementOfRow(int row) { return row <= 7 ? row : row + 1; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void formLoad();
    void clearResults();
    void ensureResultRows(int rows);
    void layOutFooter();
    int rows_ = 0;
    void sendFocusBack(platform::MaskedEdit* field);
    bool bouncing_ = false;  // the focus is being sent back to a refused date
    // The refused date field that the focus was sent back to while the window was not active
    // (the message had just closed): its return counts as entering it.
    platform::MaskedEdit* refocused_ = nullptr;
};

}  // namespace vatcodes
