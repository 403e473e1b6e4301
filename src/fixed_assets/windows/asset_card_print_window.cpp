/*
 * Builds a print dialog whose options, ticks and number field switch one another on and off, then
 * turns their state into one CardRequest. Options and ticks run their rules through the toggled
 * signal, so a change made by code cascades just as a click does. The constructor therefore
 * connects these signals before formLoad sets the starting state. OK reaches PrintAssetCards
 * through choice_, and that method reads the controls and passes the request to the free function
 * of the same name.
 */
#include "fixed_assets/windows/asset_card_print_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/session.h"
#include "core/windows/edit_popup.h"
#include "core/windows/message_window.h"
#include "core/windows/print_choice.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"
#include "fixed_assets/windows/asset_card_prints.h"
#include "fixed_assets/windows/asset_field.h"
#include "platform/number_edit.h"

namespace fixed_assets {

namespace {

// The background of the first sheet's number field: the window colour, or light grey.
void ShowEnabled(QLineEdit* field, bool enabled) {
    field->setEnabled(enabled);
    QPalette palette = field->palette();
    // Only the disabled colour group is changed. Qt picks the group from the enabled state, so the
    // field gets its normal background back without another palette change.
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(224, 224, 224));
    field->setPalette(palette);
}

}  // namespace

STABENE::STABENE(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("STABENE"));
    setWindowTitle(QStringLiteral("Stampa schede beni ammortizzabili"));
    Option1 = core::MakeOption(this, "Option1", QStringLiteral("Singolo bene"), 240, 270, 1800);
    text17 = core::MakeTextField(this, "text17", 30, 2160, 240, 4200);
    Option2 = core::MakeOption(this, "Option2", QStringLiteral(" "), 240, 720, 400);
    Label2 = core::MakeLabel(this, "Label2", QStringLiteral("Categoria:"), 720, 720, 1300);
    text2 = core::MakeTextField(this, "text2", 30, 2160, 690, 4200);
    Label3 = core::MakeLabel(this, "Label3", QStringLiteral("Classe:"), 720, 1140, 1300);
    text3 = core::MakeTextField(this, "text3", 30, 2160, 1110, 4200);
    Option3 = core::MakeOption(this, "Option3", QStringLiteral("Tutti i beni"), 240, 1590, 1800);
    Check3 = core::MakeCheck(this, "Check3", QStringLiteral("Intestazione azienda completa"), 240,
                             2070, 4000);
    Check4 = core::MakeCheck(this, "Check4", QStringLiteral("Numerazione fogli dal n.:"), 240,
                             2430, 3000);
    text10 = core::Place(new platform::NumberEdit(this), QStringLiteral("text10"), 3360, 2400, 900,
                         315);
    text10->setDecimals(0);
    text10->setNegativeAllowed(false);
    // Five digits without decimals or sign keep the value between 0 and 99999, so the cast to int
    // in PrintAssetCards cannot overflow.
    text10->setMaxLength(5);
    text10->setFont(core::FieldFont());
    Check5 = core::MakeCheck(this, "Check5", QString(), 4440, 2430, 2640);
    Check40 = core::MakeCheck(this, "Check40", QStringLiteral("Stampa riga di note di ogni anno"),
                              240, 2790, 4000);
    choice_ = new core::PrintChoice(
        this, {.parts = {core::ChoicePreview{.left = 240, .top = 3150}},
               .buttons = {.okLeft = 1800, .cancelLeft = 4080, .top = 3720},
               .print = [this] { PrintAssetCards(); }});
    Check1 = choice_->preview();
    command1 = choice_->ok();
    Command2 = choice_->cancel();
    setFixedSize(core::Px(7200), core::Px(4440));

    InstallAssetDescriptionField(text17);
    core::InstallEditPopup(text2);
    core::InstallEditPopup(text3);
    const auto onTicked = [this](QRadioButton* option, void (STABENE::*rule)()) {
        // Ticking one option also unticks another, and both emit toggled. Only the option that
        // gained the tick may run its rule, or the old option's rule could overwrite the new
        // one's.
        connect(option, &QRadioButton::toggled, this, [this, rule](bool on) {
            if (on) (this->*rule)();
        });
    };
    onTicked(Option1, &STABENE::Option1Click);
    onTicked(Option2, &STABENE::Option2Click);
    onTicked(Option3, &STABENE::Option3Click);
    connect(Check3, &QCheckBox::toggled, this, &STABENE::Check3Click);
    connect(Check4, &QCheckBox::toggled, this, &STABENE::Check4Click);
    // This must follow the connections, since the initial ticks rely on them to enable and disable
    // the other controls.
    formLoad();
}

void STABENE::formLoad() {
    core::TakeBackground(*this);
    core::PlaceInUpperEighth(*this);
    Check3->setChecked(true);
    // Check4 starts unticked, so no toggled signal will come for it. The direct call is what greys
    // text10 and disables Check5 at the start.
    Check4Click();
    Option1->setChecked(true);
    Check5->setText(QStringLiteral("Stampa: ") + core::gYear + QStringLiteral("/numero"));
    text10->setText(QStringLiteral("1"));
}

void STABENE::EnableFilters(bool enabled) {
    for (QWidget* control : std::initializer_list<QWidget*>{text2, text3, Label2, Label3})
        control->setEnabled(enabled);
}

void STABENE::Option1Click() {
    text17->setEnabled(true);
    EnableFilters(false);
    // If Check4 was ticked, this runs Check4Click, which also disables text10 and unticks Check5.
    Check4->setChecked(false);
    // Needed besides the line above: after Option3Click, Check5 can be enabled while Check4 is
    // already unticked, and then unticking Check4 emits nothing.
    Check5->setEnabled(false);
    Check4->setEnabled(Check3->isChecked());
}

void STABENE::Option2Click() {
    text17->setEnabled(false);
    EnableFilters(true);
    Check4->setChecked(false);
    Check5->setEnabled(false);
    Check4->setEnabled(Check3->isChecked());
}

void STABENE::Option3Click() {
    text17->setEnabled(false);
    EnableFilters(false);
    Check5->setEnabled(true);
    // Sheet numbering depends on the full heading in every mode, so Check4 follows Check3 here as
    // it does under the other two options.
    if (Check3->isChecked()) {
        Check4->setEnabled(true);
    } else {
        Check4->setChecked(false);
        Check4->setEnabled(false);
    }
}

void STABENE::Check3Click() {
    if (Check3->isChecked()) {
        Check4->setEnabled(true);
        return;
    }
    // Untick before disabling: a disabled box keeps its tick, and PrintAssetCards looks at the
    // tick alone.
    Check4->setChecked(false);
    Check4->setEnabled(false);
}

void STABENE::Check4Click() {
    const bool on = Check4->isChecked();
    ShowEnabled(text10, on);
    // Check5 only has a meaning within a sheet number, so it loses its tick together with Check4.
    if (!on) Check5->setChecked(false);
    Check5->setEnabled(on);
}

void STABENE::PrintAssetCards() {
    // Zero is refused only when numbering is on; otherwise the content of text10 is not used.
    if (Check4->isChecked() && text10->value() == 0) {
        core::Refuse(QStringLiteral("Il numero di pagina iniziale non può essere zero"));
        return;
    }
    CardRequest request;
    request.mode = Option1->isChecked()   ? CardMode::OneAsset
                   : Option2->isChecked() ? CardMode::Selection
                                          : CardMode::All;
    // The three texts are copied whatever the mode, and disabled fields still hold what was typed.
    // Code that reads the request must go by its mode to know which of them count.
    request.description = text17->text();
    request.category = text2->text();
    request.assetClass = text3->text();
    request.options = {.fullHeading = Check3->isChecked(), .rowNotes = Check40->isChecked()};
    // Without the tick the request's sheet keeps its default, and the number, the year and Check5
    // are all left out.
    if (Check4->isChecked())
        request.sheet = SheetNumber{static_cast<int>(text10->value()), Check5->isChecked(),
                                    core::gYear};
    request.preview = Check1->isChecked();
    // The qualified name is required, because the bare name would find this member function first.
    // False means that the single asset was not found.
    if (!fixed_assets::PrintAssetCards(request)) core::runtime::Beep();
}

}  // namespace fixed_assets
