// Register sheet numbering, NUMERAZ: prints a run of sheets, each with the same heading of up
// to four lines and its own number (optionally preceded by the accounting year), straight to
// the printer through the print control of the preview window.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class NumberEdit;
}

namespace core {

class NUMERAZ : public QWidget {
    Q_OBJECT

public:
    explicit NUMERAZ(QWidget* parent = nullptr);

    QLabel* Label1[8];  // the captions beside the fields
    QLineEdit* text1;   // first heading line, carries the number
    QLineEdit* text2;
    QLineEdit* text3;
    QLineEdit* text4;
    platform::NumberEdit* text10;  // first sheet number
    platform::NumberEdit* text11;  // last sheet number
    platform::NumberEdit* text20;  // column of the number
    platform::NumberEdit* text21;  // empty lines before the heading
    QCheckBox* Check1;  // "Stampa: " year "/numero"
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    void command1Click();
    void Command2Click();

    // The first line of sheet n: the first heading line, blanks up to the column, the year
    // and "/" when Check1 is ticked, and n.
    QString SheetFirstLine(int n) const;

private:
    void formLoad();
    // Checks the fields; on the first failure beeps, tells the user, puts the focus back on
    // the field and answers false.
    bool CheckFields();
    void PrintSheets();
};

}  // namespace core
