// vispc "Visualizzazione mastro/conto": shows the nature of a master or an account and an
// account's master.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace accounts {

class vispc : public QWidget {
    Q_OBJECT
public:
    explicit vispc(QWidget* parent = nullptr);

    QLabel* Label2;
    QLineEdit* text7;
    QLabel* Label1;  // "Costi" or "Ricavi"
    QLabel* Label3;  // "Mastro: " and the master's description
    QPushButton* command1;
    QPushButton* Command2;

    void text7LostFocus();
    void command1Click();
    void Command2Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showEntry();
};

}  // namespace accounts
