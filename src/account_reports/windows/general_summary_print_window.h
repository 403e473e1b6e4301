// riep2 "Stampa riepilogo generale": prints the amount registered on every revenue master
// and every cost master between two registration dates, the two totals and their
// difference. The window closes once the report is done.
#pragma once

#include <QWidget>

#include "core/windows/date_field.h"

namespace core {
class PrintChoice;
}  // namespace core
class QCheckBox;
class QLabel;
class QPushButton;

namespace account_reports {

class riep2 : public QWidget {
    Q_OBJECT
public:
    explicit riep2(QWidget* parent = nullptr);

    QLabel* Label1;  // "Dalla data:"
    core::DateField* text1;
    QLabel* Label2;  // "Alla data:"
    core::DateField* Text2;
    QCheckBox* Check1;  // "Anteprima di stampa"
    QPushButton* command1;
    QPushButton* Command2;

    // Checks the dates, then prints.
    void command1Click();
    void Command2Click();
    void PrintCostRevenueSummary(const QString& fromKey, const QString& toKey);

private:
    void formLoad();

    core::PrintChoice* choice_;
};

}  // namespace account_reports
