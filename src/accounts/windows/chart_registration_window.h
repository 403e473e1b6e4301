// RPC "Registrazione piano dei conti": registers masters (with their nature, costs or
// revenues) and accounts (under a master, taking its number and nature) in the chart.
#pragma once

#include <QWidget>

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace accounts {

class RPC : public QWidget {
    Q_OBJECT
public:
    explicit RPC(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* text1;
    QRadioButton* Option1;  // master
    QRadioButton* Option2;  // account
    QFrame* frame2;
    QRadioButton* Option5;  // costs
    QRadioButton* Option6;  // revenues
    QLabel* Label7;
    QListWidget* List1;
    QPushButton* command1;
    QPushButton* Command3;

    void Option1Click();
    void Option2Click();
    void command1Click();
    void Command3Click();

private:
    void formLoad();
    void showAccountMode(bool account);

    QButtonGroup* natureGroup_;
};

}  // namespace accounts
