/*
 * Asks for a protocol number to free and runs the renumbering on it. The click handler checks the
 * range, calls RenumberProtocols under a wait cursor, then acts on the outcome it returns. The
 * window stays open after a run, and only command2 closes it from here.
 */
#include "documents/windows/protocol_renumbering_window.h"

#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"
#include "documents/protocol_renumbering.h"
#include "platform/number_edit.h"

namespace documents {

VARPROT::VARPROT(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VARPROT"));
    setWindowTitle(QStringLiteral("Variazione numero di protocollo registro iva acquisti"));
    setFixedSize(core::Px(6000), core::Px(1900));
    Label1 = core::MakeLabel(this, "Label1", "Numero di protocollo da rendere libero:", 240, 390,
                             3600);
    text1 = core::Place(new platform::NumberEdit(this), "text1", 3960, 360, 1200, 315);
    text1->setFont(core::FieldFont());
    text1->setDecimals(0);
    // The same bound is tested again in command1Click, so both must keep using kTopProtocol.
    text1->setMaximum(kTopProtocol);
    command1 = core::MakeButton(this, "command1", "&Varia", 1200, 1080);
    command2 = core::MakeCancelButton(this, "command2", 3240, 1080);
    connect(command1, &QPushButton::clicked, this, [this] { command1Click(); });
    connect(command2, &QPushButton::clicked, this, [this] { close(); });
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    text1->setFocus();
}

void VARPROT::command1Click() {
    const double value = text1->value();
    // An out-of-range value only beeps, and the field keeps it for correction.
    if (value <= 0 || value > kTopProtocol) {
        core::runtime::Beep();
        return;
    }
    // Declared outside the block so that the WaitCursor is destroyed before the switch can show a
    // message.
    RenumberOutcome outcome;
    {
        core::WaitCursor hourglass;
        outcome = RenumberProtocols(static_cast<int>(value));
    }
    switch (outcome) {
        // Only success empties the field; after a refusal the number stays.
        case RenumberOutcome::Renumbered:
            text1->clear();
            break;
        case RenumberOutcome::NotRegistered:
            core::runtime::Beep();
            core::ShowMessage(QStringLiteral("Protocollo non registrato"), core::kStyleExclamation,
                              QStringLiteral("Errore"));
            break;
        case RenumberOutcome::TopProtocolTaken:
            core::runtime::Beep();
            // The number is written out in this text, not taken from kTopProtocol, so the two must
            // be kept in agreement.
            core::ShowMessage(QStringLiteral("Il protocollo 99999 è registrato: non si possono "
                                             "spostare i protocolli"),
                              core::kStyleExclamation, QStringLiteral("Errore"));
            break;
        case RenumberOutcome::NotSaved:
        case RenumberOutcome::Failed:
            break;  // told when the lock and the batch were let go
    }
}

}  // namespace documents
