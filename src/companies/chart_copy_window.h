// COPIAPC, "Copia archivi": copies the chart of accounts of the company in use into a year
// of another company whose chart is not started.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace companies {

class COPIAPC : public QDialog {
    Q_OBJECT
public:
    explicit COPIAPC(QWidget* parent = nullptr);

    QLabel* Label3;
    QLabel* Label1;
    QComboBox* Combo1;  // target company
    QLabel* Label2;
    QComboBox* Combo2;  // target year
    QCheckBox* Check4;  // "Piano dei conti"
    QCheckBox* Check1;  // "Clienti"
    QCheckBox* Check2;  // "Fornitori"
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    void Combo1Click();
    void Check4Click();
    void command1Click();
    void Command2Click();

    void done(int result) override;  // every way out restores the company in use

private:
    void formLoad();
};

}  // namespace companies
