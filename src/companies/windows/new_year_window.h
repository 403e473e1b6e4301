// APANNO, "Apertura archivi nuovo anno": opens the accounting year after the year in use.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace companies {

class APANNO : public QDialog {
    Q_OBJECT
public:
    explicit APANNO(QWidget* parent = nullptr);

    QLabel* Label1;         // "Nuovo anno contabile " and the year
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    void command1Click();
    void Command2Click();

private:
    void formLoad();
};

}  // namespace companies
