// cancella, "Cancellazione archivi": deletes one accounting year of another company.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace companies {

class cancella : public QDialog {
    Q_OBJECT
public:
    explicit cancella(QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* Combo1;  // company
    QLabel* Label2;
    QComboBox* Combo2;  // year
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    void Combo1Click();
    void command1Click();
    void Command2Click();

    void done(int result) override;  // every way out restores the company in use

private:
    void formLoad();
};

}  // namespace companies
