// VARPC "Variazione conti": gives a master or an account a new description; nothing else
// of the entry changes.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace accounts {

class VARPC : public QWidget {
    Q_OBJECT
public:
    explicit VARPC(QWidget* parent = nullptr);

    QLabel* Label2;
    QLineEdit* text7;  // lookup: the master or account to change
    QLabel* Label1;
    QLineEdit* text1;  // the new description
    QPushButton* command1;
    QPushButton* Command2;

    void text7GotFocus();
    void text7LostFocus();
    void text1GotFocus();
    void command1Click();
    void Command2Click();

    // The entry found by the last lookup of text7; empty when none is loaded.
    QString loadedId() const { return loadedId_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString loadedId_;
};

}  // namespace accounts
