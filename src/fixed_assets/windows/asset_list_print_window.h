// ELENBENE "Stampa elenco beni ammortizzabili": the list of the assets with what their plans
// depreciate, have depreciated and leave, by category and class, disposed ones on request.
#pragma once

#include <QWidget>

#include "core/windows/entry_controls_fwd.h"
#include "fixed_assets/asset_list_print.h"

namespace core {
class PrintChoice;
}  // namespace core
namespace fixed_assets {

// The list started and ended as every print is (core/windows/report_printer.h).
void PrintAssetList(const AssetListRequest& request);

class ELENBENE : public QWidget {
    Q_OBJECT
public:
    explicit ELENBENE(QWidget* parent = nullptr);

    QLabel* Label2;  // "Categoria"
    QLineEdit* text2;
    QLabel* Label3;  // "Classe"
    QLineEdit* text3;
    QCheckBox* Check2;  // "Anche beni dimessi"
    QCheckBox* Check4;  // "Stampa note"
    QCheckBox* Check1;  // "Anteprima di stampa"
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    void PrintAssetList();  // command1

private:
    void formLoad();

    core::PrintChoice* choice_;
};

}  // namespace fixed_assets
