// STABENE "Stampa schede beni ammortizzabili": the asset cards of one asset, of a category
// and/or class, or of every asset with sheet numbers; the boxes enable one another on every
// change, also one made by code.
#pragma once

#include <QWidget>

#include "core/windows/entry_controls_fwd.h"

namespace core {
class PrintChoice;
}  // namespace core
namespace fixed_assets {

class STABENE : public QWidget {
    Q_OBJECT
public:
    explicit STABENE(QWidget* parent = nullptr);

    QRadioButton* Option1;  // "Singolo bene"
    QLineEdit* text17;
    QRadioButton* Option2;  // selection by category and class
    QLabel* Label2;         // "Categoria:"
    QLineEdit* text2;
    QLabel* Label3;  // "Classe:"
    QLineEdit* text3;
    QRadioButton* Option3;  // "Tutti i beni"
    QCheckBox* Check3;      // "Intestazione azienda completa"
    QCheckBox* Check4;      // "Numerazione fogli dal n.:"
    platform::NumberEdit* text10;
    QCheckBox* Check5;   // "Stampa: <year>/numero"
    QCheckBox* Check40;  // "Stampa riga di note di ogni anno"
    QCheckBox* Check1;   // "Anteprima di stampa"
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    void PrintAssetCards();  // command1

private:
    void formLoad();
    void Option1Click();
    void Option2Click();
    void Option3Click();
    void Check3Click();
    void Check4Click();
    void EnableFilters(bool enabled);

    core::PrintChoice* choice_;
};

}  // namespace fixed_assets
