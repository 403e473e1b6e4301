// ANNBENE "Annullamento bene ammortizzabile": deletes one asset for good, after a question,
// and notes the deletion in the activity log. Shown modally, only with no other window open.
#pragma once

#include <QDialog>

#include "core/windows/entry_controls_fwd.h"

namespace fixed_assets {

class ANNBENE : public QDialog {
    Q_OBJECT
public:
    explicit ANNBENE(QWidget* parent = nullptr);

    QLabel* Label11;  // "Bene ammortizzabile"
    QLineEdit* text17;
    QPushButton* command1;  // "&Elimina"
    QPushButton* command2;  // "&Annulla"

    void DeleteFixedAsset();  // command1

private:
    void formLoad();
};

}  // namespace fixed_assets
