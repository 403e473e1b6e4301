/*
 * Asks for confirmation and then deletes the asset named in text17. The field checks the
 * description when it is left, but DeleteFixedAsset also handles the result of the deletion
 * itself. On success the window stays open, emptied for the next asset; on refusal the description
 * stays in place.
 */
#include "fixed_assets/windows/asset_deletion_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"
#include "fixed_assets/asset_ending.h"
#include "fixed_assets/windows/asset_field.h"

namespace fixed_assets {

ANNBENE::ANNBENE(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ANNBENE"));
    setWindowTitle(QStringLiteral("Annullamento bene ammortizzabile"));
    Label11 =
        core::MakeLabel(this, "Label11", QStringLiteral("Bene ammortizzabile"), 240, 270, 1900);
    text17 = core::MakeTextField(this, "text17", 30, 2400, 240, 4200);
    command1 = core::MakeButton(this, "command1", QStringLiteral("&Elimina"), 1440, 900);
    command2 = core::MakeCancelButton(this, "command2", 3720, 900);
    setFixedSize(core::Px(6840), core::Px(1620));

    InstallAssetDescriptionField(text17);
    // The button runs the deletion without closing the dialog; only command2 rejects it.
    connect(command1, &QPushButton::clicked, this, &ANNBENE::DeleteFixedAsset);
    connect(command2, &QPushButton::clicked, this, &QDialog::reject);
    formLoad();
}

void ANNBENE::formLoad() {
    core::TakeBackground(*this);
    core::CentreOnScreen(*this);
}

void ANNBENE::DeleteFixedAsset() {
    // With no description there is nothing to confirm, so the question is not shown.
    if (text17->text().isEmpty()) return;
    // The question's style presets no answer, and anything other than yes leaves the asset alone.
    if (core::ShowMessage(QStringLiteral("Il bene ammortizzabile sarà cancellato definitivamente "
                                         "e non potrà essere recuperato. Confermare "
                                         "l'operazione?"),
                          core::kStyleQuestionNoDefault, QString()) != core::kAnswerYes)
        return;
    // The namespace is needed to reach the free function, as the bare name would mean this method.
    const EndResult result = fixed_assets::DeleteFixedAsset(text17->text());
    if (result != EndResult::Done) {
        const QString text = EndResultText(result);
        // A result can have no text of its own; then neither beep nor message follows, yet the
        // method still stops before clearing the field.
        if (!text.isEmpty()) {
            core::runtime::Beep();
            core::ShowMessage(text, core::kStyleExclamation, EndResultTitle(result));
        }
        return;
    }
    text17->clear();
    text17->setFocus();
}

}  // namespace fixed_assets
