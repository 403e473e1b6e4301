/*
 * Gathers the choices for the printed asset list and starts the print. The OK button of the shared
 * print choice calls the window's PrintAssetList, which packs two texts and three check boxes into
 * an AssetListRequest and hands it to the free function of the same name. That function writes the
 * list between BeginPrint and EndPrint.
 */
#include "fixed_assets/windows/asset_list_print_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/windows/edit_popup.h"
#include "core/windows/print_choice.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"
#include "platform/print_control.h"

namespace fixed_assets {

// The watch must exist before the list is written, because EndPrint ends the print by what it
// observed. BeginPrint runs first, as its result is the argument that WriteAssetList writes to.
void PrintAssetList(const AssetListRequest& request) {
    const core::ReportWatch watch;
    WriteAssetList(core::BeginPrint(request.preview), request);
    core::EndPrint(watch);
}

ELENBENE::ELENBENE(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ELENBENE"));
    setWindowTitle(QStringLiteral("Stampa elenco beni ammortizzabili"));
    Label2 = core::MakeLabel(this, "Label2", QStringLiteral("Categoria"), 240, 270, 1200);
    text2 = core::MakeTextField(this, "text2", 30, 1560, 240, 4200);
    Label3 = core::MakeLabel(this, "Label3", QStringLiteral("Classe"), 240, 690, 1200);
    text3 = core::MakeTextField(this, "text3", 30, 1560, 660, 4200);
    using Box = core::ChoiceBox;
    choice_ = new core::PrintChoice(
        this, {.parts = {Box{Box::Kind::Check, "Check2", "Anche beni dimessi", 240, 1140, 3000},
                         Box{Box::Kind::Check, "Check4", "Stampa note", 240, 1500, 3000},
                         core::ChoicePreview{.left = 240, .top = 1860}},
               .buttons = {.okLeft = 1080, .cancelLeft = 3360, .top = 2400},
               .print = [this] { PrintAssetList(); }});
    // The boxes belong to the print choice and are fetched by the names given in the parts above,
    // so a name changed there must change here too.
    Check2 = choice_->check("Check2");
    Check4 = choice_->check("Check4");
    Check1 = choice_->preview();
    command1 = choice_->ok();
    Command2 = choice_->cancel();
    setFixedSize(core::Px(6000), core::Px(3120));

    core::InstallEditPopup(text2);
    core::InstallEditPopup(text3);
    formLoad();
}

void ELENBENE::formLoad() {
    core::TakeBackground(*this);
    core::PlaceInUpperEighth(*this);
}

void ELENBENE::PrintAssetList() {
    // The namespace is spelled out because the member without parameters hides the free function
    // inside the class.
    fixed_assets::PrintAssetList({.category = text2->text(),
                                  .assetClass = text3->text(),
                                  .withDisposed = Check2->isChecked(),
                                  .notes = Check4->isChecked(),
                                  .preview = Check1->isChecked()});
}

}  // namespace fixed_assets
