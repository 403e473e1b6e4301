// PIANOBENE "Registrazione manuale piano ammortamento": the plan of one asset written by
// hand, row by row: bases, percentages and notes typed in the grid (each edited row's derived
// cells computed, nothing rounded), rows appended or the last one removed, and the plan
// stored as manual.
#pragma once

#include <QString>
#include <QWidget>

#include "core/windows/entry_controls_fwd.h"

namespace fixed_assets {

class PlanGrid;
struct PlanLine;

class PIANOBENE : public QWidget {
    Q_OBJECT
public:
    explicit PIANOBENE(QWidget* parent = nullptr);

    QLabel* Label11;  // "Bene ammortizzabile"
    QLineEdit* text17;
    PlanGrid* TDBGrid1;
    QPushButton* Command1;  // "&Inserisci riga"
    QPushButton* Command4;  // "&Elimina riga"
    QPushButton* command2;  // "&Registra"
    QPushButton* Command3;  // "&Annulla"
    QLabel* Label1;         // the notice on the figures

    void text17GotFocus();              // the grid reset
    void LoadAssetForManualPlan();      // text17 left
    void AppendManualPlanRow();         // Command1
    void RemoveLastManualPlanRow();     // Command4
    void SaveManualDepreciationPlan();  // command2
    void Command3Click();

    QString loadedAssetId() const { return loadedAssetId_; }

private:
    void formLoad();
    void ResetGrid();

    QString loadedAssetId_;
};

}  // namespace fixed_assets
