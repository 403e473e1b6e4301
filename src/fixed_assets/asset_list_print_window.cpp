/*
 * Shows the options of the asset list print and passes them on. The constructor builds the
 * controls, connects the buttons and calls formLoad last, when the window has its controls and
 * final size. Nothing is read or checked here: the fields are collected at the moment the print
 * button is pressed.
 */
#include "fixed_assets/asset_list_print_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/edit_popup.h"
#include "core/window_controls.h"
#include "fixed_assets/asset_list_print.h"

namespace fixedassets {

ELENBENE::ELENBENE(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ELENBENE"));
    setWindowTitle(QStringLiteral("Stampa elenco beni ammortizzabili"));
    Label2 = core::MakeLabel(this, "Label2", QStringLiteral("Categoria"), 240, 270, 1200);
    text2 = core::MakeTextField(this, "text2", 30, 1560, 240, 4200);
    Label3 = core::MakeLabel(this, "Label3", QStringLiteral("Classe"), 240, 690, 1200);
    text3 = core::MakeTextField(this, "text3", 30, 1560, 660, 4200);
    Check2 = core::MakeCheck(this, "Check2", QStringLiteral("Anche beni dimessi"), 240, 1140, 3000);
    Check4 = core::MakeCheck(this, "Check4", QStringLiteral("Stampa note"), 240, 1500, 3000);
    Check1 = core::MakeCheck(this, "Check1", QStringLiteral("Anteprima di stampa"), 240, 1860, 3000);
    const core::OkCancel buttons = core::MakeOkCancel(this, 1080, 3360, 2400);
    command1 = buttons.ok;
    Command2 = buttons.cancel;
    // The design's measures are converted by hand here, since setFixedSize takes pixels.
    setFixedSize(core::Px(6000), core::Px(3120));

    core::InstallEditPopup(text2);
    core::InstallEditPopup(text3);
    connect(command1, &QPushButton::clicked, this, &ELENBENE::PrintAssetList);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    formLoad();
}

void ELENBENE::formLoad() {
    core::TakeBackground(*this);
    core::PlaceInUpperEighth(*this);
}

void ELENBENE::PrintAssetList() {
    // The namespace is needed: inside the class the plain name finds this method, which takes no
    // arguments. The fields must stay in the order the struct declares them, and the two texts go
    // as typed.
    fixedassets::PrintAssetList({.category = text2->text(),
                                 .assetClass = text3->text(),
                                 .withDisposed = Check2->isChecked(),
                                 .notes = Check4->isChecked(),
                                 .preview = Check1->isChecked()});
}

}  // namespace fixedassets
