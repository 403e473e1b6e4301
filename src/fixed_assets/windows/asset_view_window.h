// VISBENE "Bene ammortizzabile": shows one asset, disposed ones included, with its whole
// depreciation plan, without letting anything change. Esc closes it.
#pragma once

#include <QWidget>
#include <array>

#include "core/windows/entry_controls_fwd.h"

namespace fixed_assets {

class PlanGrid;

class VISBENE : public QWidget {
    Q_OBJECT
public:
    explicit VISBENE(QWidget* parent = nullptr);

    QLabel* Label11;  // "Bene ammortizzabile"
    QLineEdit* text17;
    // Caption labels Label1 to Label10 and their value labels Label101 to Label110.
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label101;  // assetDescription
    QLabel* Label102;  // category
    QLabel* Label103;  // assetClass
    QLabel* Label104;  // purchaseDate
    QLabel* Label105;  // documentRef
    QLabel* Label106;  // cost
    QLabel* Label107;  // alreadyDepreciated
    QLabel* Label108;  // amountToDepreciate
    QLabel* Label109;  // depreciationRate
    QLabel* Label110;  // notes
    QLabel* Label200;  // "Riduzione 50% primo anno"
    QLabel* Label300;  // "Bene dismesso"
    PlanGrid* TDBGrid1;

    void ShowFixedAsset();

private:
    void formLoad();
};

}  // namespace fixed_assets
