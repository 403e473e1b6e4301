// RUBRICA "Rubrica": the customers or the suppliers that have a phone or a mobile number, in
// name order, with phone, mobile, town, address and fax; read-only, rebuilt at opening and on
// each choice of "Clienti" or "Fornitori". Esc closes it.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

class QRadioButton;
class QTreeWidget;

namespace party_prints {

// One row of the address book: name, phone, mobile, town, address, fax.
struct AddressBookRow {
    QString name;
    QString phone;
    QString mobile;
    QString town;
    QString address;
    QString fax;
};

// The parties of the type ("c" or "f") with a phone or a mobile, in name order. A failed read
// is reported and ends the list.
std::vector<AddressBookRow> AddressBookRows(const QString& entryType);

class RUBRICA : public QWidget {
    Q_OBJECT
public:
    explicit RUBRICA(QWidget* parent = nullptr);

    QRadioButton* Option1;  // "Clienti"
    QRadioButton* Option2;  // "Fornitori"
    QTreeWidget* XPLV1;     // the list

    void BuildAddressBookColumns();
    void FillAddressBook();
};

}  // namespace party_prints
