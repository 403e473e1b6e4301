// VISRA "Visualizzazione registrazioni ritenute d'acconto": the entries between two dates in a
// grid of eight columns, with the total of the tax withheld; Esc closes it.
#pragma once

#include <QWidget>

class QLabel;
class QTreeWidget;

namespace core {
class DateField;
}

namespace withholding_tax {

class VISRA : public QWidget {
    Q_OBJECT
public:
    explicit VISRA(QWidget* parent = nullptr);

    QLabel* Label1;  // "Dalla data:"
    core::DateField* text1;
    QLabel* Label2;  // "Alla data:"
    core::DateField* text2;
    QTreeWidget* XPLV1;
    QLabel* Label4;  // "Totale rit.acconto:"
    QLabel* Label3;  // the total

    void formLoad();
    void SetUpWithholdingColumns();
    void ListWithholdingEntries();

};

}  // namespace withholding_tax
