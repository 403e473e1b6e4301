// VISCC "Conto corrente": shows one bank account, its balance and its notes. Esc closes it.
#pragma once

#include <QWidget>

#include "core/windows/entry_controls_fwd.h"

class QTabWidget;
namespace accounts {
class NotesBox;
}  // namespace accounts

namespace bank_cash {

class VISCC : public QWidget {
    Q_OBJECT
public:
    explicit VISCC(QWidget* parent = nullptr);

    QComboBox* combo1;
    QTabWidget* TabPro1;
    QLabel* Label1;   // description
    QLabel* Label2;   // address
    QLabel* Label3;   // city
    QLabel* Label4;   // account number
    QLabel* Label5;   // ABI
    QLabel* Label6;   // CAB
    QLabel* Label7;   // telephone
    QLabel* Label8;   // fax (field 9)
    QLabel* Label9;   // the line under the telephone (field 8)
    QLabel* Label10;  // balance
    accounts::NotesBox* RichTextBox1;

    void combo1Click();
};

}  // namespace bank_cash
