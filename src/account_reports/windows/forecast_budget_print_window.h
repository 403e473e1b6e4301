// riep3 "Stampa bilancio previsionale": for every master (or every account), the amount
// registered up to a date, the forecast of one month and their difference, revenues then
// costs, each with its totals, and the registered revenues minus the registered costs. The
// window stays open with its choices after a print.
#pragma once

#include <QWidget>

#include "core/windows/date_field.h"

namespace core {
class PrintChoice;
}  // namespace core
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace account_reports {

enum class ForecastLevel;

class riep3 : public QWidget {
    Q_OBJECT
public:
    explicit riep3(QWidget* parent = nullptr);

    QLabel* Label1;  // "Registrazioni fino alla data:"
    core::DateField* Text2;
    QLabel* Label2;         // "Bil. previsionale mese:"
    QComboBox* Combo1;      // "1" to "12"
    QRadioButton* Option1;  // "Mastri"
    QRadioButton* Option2;  // "Conti"
    QCheckBox* Check1;      // "Anteprima di stampa"
    QPushButton* command1;
    QPushButton* Command2;

    // Checks the date, then prints per master or per account.
    void command1Click();
    void Command2Click();
    void PrintForecastBudget();        // per account
    void PrintMasterForecastBudget();  // per master

private:
    void formLoad();
    void PrintBudget(ForecastLevel level);

    core::PrintChoice* choice_;
};

}  // namespace account_reports
