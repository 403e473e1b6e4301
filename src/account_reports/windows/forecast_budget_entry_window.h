// REGBP "Registrazione dati bilancio previsionale": the twelve monthly forecast amounts of
// one master or account of the open year. Entering the description field zeroes the
// amounts, leaving it loads the amounts stored for the entry; "&Registra" stores them and
// empties the window for the next entry. An entry or a budget that could not be read is told
// (never refused as an entry that is not there), and no amounts are stored over a budget that
// was not read.
#pragma once

#include <QWidget>
#include <array>

namespace platform {
class NumberEdit;
}
class QLabel;
class QLineEdit;
class QPushButton;

namespace account_reports {

class REGBP : public QWidget {
    Q_OBJECT
public:
    explicit REGBP(QWidget* parent = nullptr);

    QLabel* Label1;                                 // "Descrizione"
    QLineEdit* Text5;                               // the master's or account's description
    std::array<QLabel*, 13> Label2{};               // month names at 1 to 12
    std::array<platform::NumberEdit*, 13> text1{};  // amount of month m at m (element 0 unused)
    QPushButton* command1;                          // "&Registra"
    QPushButton* Command2;                          // "&Annulla"

    void RegisterForecastBudget();  // command1
    void Command2Click();
    void Text5GotFocus();
    void Text5LostFocus();
    void text1LostFocus(int month);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void formLoad();
    void zeroAmounts();

    // The entry whose stored amounts could not be read when its description was left ("" when
    // the last load read them): its zeros are stored over nothing.
    QString unreadId_;
};

}  // namespace account_reports
