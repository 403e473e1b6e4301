// RIEP1 "Riepilogo costi e ricavi": the amount registered on every revenue master and every
// cost master, in two lists side by side, with the two totals and their difference. It
// computes once, when it loads; Esc closes it.
#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

namespace account_reports {

class RIEP1 : public QWidget {
    Q_OBJECT
public:
    explicit RIEP1(QWidget* parent = nullptr);

    QLabel* Label2;      // "Ricavi"
    QListWidget* List1;  // revenue masters
    QLabel* Label1;      // "Costi"
    QListWidget* list2;  // cost masters
    QLabel* Label3;      // revenue total
    QLabel* Label4;      // cost total
    QLabel* Label5;      // revenues minus costs

    void FillCostRevenueLists();

private:
    void formLoad();
    void ShowListsWhole();
};

}  // namespace account_reports
