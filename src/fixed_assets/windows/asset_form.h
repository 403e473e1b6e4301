// The fields, plan grid and buttons shared by the asset registration REGBENE and the asset
// change VARBENE, with the rules of their fields: the date takes the year mask on entry and
// today's date when left untouched; the amount to depreciate follows the cost and the amount
// already depreciated; the rate lies between 2 and 100; "&Pianifica" plans the grid; an
// accepted cell re-balances the plan.
#pragma once

#include <QString>
#include <QWidget>

#include "core/windows/entry_controls_fwd.h"
#include "fixed_assets/asset_data.h"
#include "fixed_assets/depreciation_rebalancing.h"

namespace platform {
class NumberEdit;
}  // namespace platform

namespace fixed_assets {

class PlanGrid;

class AssetForm : public QWidget {
    Q_OBJECT
public:
    QLabel* Label1;  // "Descrizione"
    QLineEdit* text1;
    QLabel* Label2;  // "Categoria"
    QLineEdit* text2;
    QLabel* Label3;  // "Classe"
    QLineEdit* text3;
    QLabel* Label4;  // "Data"
    core::DateField* text4;
    QLabel* Label5;  // "Documento"
    QLineEdit* text5;
    QLabel* Label6;  // "Importo"
    platform::NumberEdit* text6;
    QLabel* Label7;  // "Importo già ammort."
    platform::NumberEdit* text7;
    QLabel* Label8;  // "Importo da ammort."
    platform::NumberEdit* text8;
    QLabel* Label9;  // "%"
    platform::NumberEdit* text9;
    QLabel* Label10;  // "Note"
    QLineEdit* text10;
    QCheckBox* Check1;  // "Riduzione 50% primo anno"
    PlanGrid* TDBGrid1;
    QPushButton* command1;  // "&Pianifica"
    QPushButton* command2;  // "&Registra"
    QPushButton* command3;  // "&Annulla"

    void text4GotFocus();
    void text4LostFocus();
    void text6LostFocus();
    void text7LostFocus();
    void text9LostFocus();
    void command3Click();

    // The fields and the grid as the save takes them.
    AssetData FormData() const;

protected:
    // Builds the shared controls with their first row at `top` (twips).
    AssetForm(const QString& name, const QString& caption, int top, QWidget* parent);

    // PlanDepreciation on the fields into the grid; false when it was refused (its message,
    // or the date validator's with the focus back on the date, already shown).
    bool PlanIntoGrid();
    // Empties text1 to text10 and gives the grid one blank row.
    void ClearFields();
    // The re-balancing variant of the window.
    virtual RebalanceOptions rebalanceOptions() const = 0;
    // Tells a refusal of the save's checks (nothing for those that show nothing).
    static void TellRefusal(AssetRefusal refusal);

    // The window's focus rule: a refused field's return is no entry.
    core::FieldFocus* focus_;

private:
    void amountsLostFocus();
    void gridCellUpdated(int row, int column, const Plan& before);
};

}  // namespace fixed_assets
