/*
 * Collects a description, a date and a note, and marks the named asset as disposed after two
 * rounds of checks. DisposeFixedAsset first runs the date field's own rules, then CheckDisposal,
 * then asks the user, and only then calls the function that stores the disposal. The same Disposal
 * value goes through the check and the storing. After any refusal the fields keep their content,
 * so the user can correct them and try again.
 */
#include "fixed_assets/windows/asset_disposal_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "core/windows/date_field.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"
#include "fixed_assets/asset_ending.h"
#include "fixed_assets/windows/asset_field.h"
#include "fixed_assets/windows/date_rules.h"

namespace fixed_assets {

namespace {

// A refusal of the disposal: beep and the message, if it has one.
void Tell(EndResult result) {
    const QString text = EndResultText(result);
    // Some results carry no text, and those pass in silence.
    if (text.isEmpty()) return;
    core::runtime::Beep();
    core::ShowMessage(text, core::kStyleExclamation, EndResultTitle(result));
}

}  // namespace

DIMISBENE::DIMISBENE(QWidget* parent) : QWidget(parent) {
    // The return into a refused field is an entry: the date field takes the year preset again.
    new core::FieldFocus(this);
    setObjectName(QStringLiteral("DIMISBENE"));
    setWindowTitle(QStringLiteral("Dismissione bene ammortizzabile"));
    Label11 =
        core::MakeLabel(this, "Label11", QStringLiteral("Bene ammortizzabile"), 240, 270, 1900);
    text17 = core::MakeTextField(this, "text17", 30, 2400, 240, 4200);
    Label4 = core::MakeLabel(this, "Label4", QStringLiteral("Data"), 240, 690, 1900);
    // The date takes the year preset on every entry, whatever it held.
    core::DateRules dateRules = YearDateRules();
    // Changed on a local copy, so the other windows that take their rules from YearDateRules keep
    // their own preset behaviour.
    dateRules.yearPreset = core::YearPreset::OnEveryEntry;
    text4 = core::MakeDateField(this, "text4", 2400, 660, std::move(dateRules));
    Label10 = core::MakeLabel(this, "Label10", QStringLiteral("Note"), 240, 1110, 1900);
    text10 = core::MakeTextField(this, "text10", 64, 2400, 1080, 4200);
    command1 = core::MakeButton(this, "command1", QStringLiteral("&Registra"), 1440, 1680);
    Command2 = core::MakeCancelButton(this, "Command2", 3720, 1680);
    setFixedSize(core::Px(6840), core::Px(2400));

    InstallAssetDescriptionField(text17);
    core::InstallEditPopup(text10);
    connect(command1, &QPushButton::clicked, this, &DIMISBENE::DisposeFixedAsset);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    formLoad();
}

void DIMISBENE::formLoad() {
    core::TakeBackground(*this);
    core::PlaceInUpperEighth(*this);
}

void DIMISBENE::DisposeFixedAsset() {
    if (text17->text().isEmpty()) return;
    // The date's leaving rules are run here explicitly, before its text is read. A false result
    // ends the attempt with nothing asked or stored.
    if (!text4->Left()) return;
    // The three texts are fixed at this point, so the disposal that is stored is the one that was
    // checked.
    const Disposal disposal{text17->text(), text4->text(), text10->text()};
    // Checking ahead of the question spares the user from confirming a disposal that would be
    // refused anyway.
    const EndResult check = CheckDisposal(disposal);
    if (check != EndResult::Done) {
        Tell(check);
        return;
    }
    if (core::ShowMessage(QStringLiteral("Il bene ammortizzabile sarà dismesso definitivamente e "
                                         "non potrà essere annullata l'operazione. Confermare?"),
                          core::kStyleQuestionNoDefault, QString()) != core::kAnswerYes)
        return;
    // The result is tested again, since the storing can fail after the check has passed. The
    // qualified name avoids a call to this method itself.
    const EndResult result = fixed_assets::DisposeFixedAsset(disposal);
    if (result != EndResult::Done) {
        Tell(result);
        return;
    }
    // Reached only after a stored disposal; the window stays open, ready for another asset.
    text17->clear();
    text4->clear();
    text10->clear();
    text17->setFocus();
}

}  // namespace fixed_assets
