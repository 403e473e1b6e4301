// DIMISBENE "Dismissione bene ammortizzabile": marks one asset as disposed of, with the date
// and a note, after a question; the asset keeps its plan.
#pragma once

#include <QWidget>

#include "core/windows/entry_controls_fwd.h"

namespace fixed_assets {

class DIMISBENE : public QWidget {
    Q_OBJECT
public:
    explicit DIMISBENE(QWidget* parent = nullptr);

    QLabel* Label11;  // "Bene ammortizzabile"
    QLineEdit* text17;
    QLabel* Label4;  // "Data"
    core::DateField* text4;
    QLabel* Label10;  // "Note"
    QLineEdit* text10;
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla"

    void DisposeFixedAsset();  // command1

private:
    void formLoad();
};

}  // namespace fixed_assets
