// The entry panels under the lists of non-residents, resident notes and non-resident notes
// (tabs 5 to 7 of ELENCO): one panel made from a table of its fields (control, label, kind,
// where the value goes), whose "Inserisci" checks the taxable amount and the dates, appends
// one row to its list, empties the fields and goes back to the first one.
//
// How a field gives its cell:
//   N  the row text: the text, " " when empty, every "&" doubled
//   T  the text as typed             D  a date, always a real one
//   O  a date, empty when left empty R  a number, trimmed (empty when empty)
//   A  the amount in whole euros, right-aligned ("0" when empty)
//   C  the chosen item's text
#pragma once

#include <QMap>
#include <QString>
#include <QWidget>
#include <vector>

#include "vat_communication/communication_lists.h"

class QComboBox;
class QLineEdit;

namespace vat_communication {

enum class FieldKind { Text, Date, Number, Amount, Choice };
enum class CellRule { N, T, D, O, R, A, C };

struct PanelField {
    const char* name;
    const char* label;
    FieldKind kind;
    int maxLength;       // text fields
    CellRule rule;
    int column;          // 0 left, 1 right
    int row;             // line within the column
    const char* hint = nullptr;           // the note at the field's right
    std::vector<const char*> items = {};  // choices
};

struct PanelSpec {
    ListId list;
    const char* button;   // "Command60"
    std::vector<PanelField> fields;
    const char* taxable;  // the amount that must not be 0
    std::vector<const char*> requiredDates;
    const char* birthDate = nullptr;  // checked only when filled
};

// The text of a field as shown: a masked date with its blanks (kNoDate when empty), a
// choice box's chosen item.
QString FieldText(const QWidget* field);

const PanelSpec& NonResidentPanel();
const PanelSpec& ResidentNotePanel();
const PanelSpec& NonResidentNotePanel();

class EntryPanel : public QWidget {
    Q_OBJECT
public:
    EntryPanel(const PanelSpec& spec, TransactionList* list, QWidget* parent, int top);

    QWidget* field(const QString& name) const { return fields_.value(name); }
    QLineEdit* lineEdit(const QString& name) const;
    QComboBox* combo(const QString& name) const;

    // "Inserisci": the checks, then one row at the end of the list.
    void Insert();

private:
    const PanelSpec& spec_;
    TransactionList* list_;
    QMap<QString, QWidget*> fields_;
};

}  // namespace vat_communication
