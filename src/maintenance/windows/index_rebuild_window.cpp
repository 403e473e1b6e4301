/*
 * Runs the index rebuild from a modal-style dialog and reports what came of it. "OK" leads to
 * command1Click, which calls RebuildIndexes in one blocking call and only then fills the list,
 * shows the messages and writes the log. The running_ flag is shared with reject, which refuses to
 * close the window while that call is under way.
 */
#include "maintenance/windows/index_rebuild_window.h"

#include <QListWidget>
#include <QPushButton>

#include "core/archive_status.h"
#include "core/product.h"
#include "core/windows/message_window.h"
#include "core/windows/startup.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"
#include "maintenance/index_rebuild.h"

namespace maintenance {

VALL2::VALL2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("VALL2"));
    setWindowTitle(QStringLiteral("Ricostruzione indici archivi"));
    setFixedSize(core::Px(10200), core::Px(5400));

    List1 = core::Place(new QListWidget(this), "List1", 120, 120, 9960, 4440);
    QFont listFont(QStringLiteral("Courier New"));
    // Should Courier New be absent, the hint makes Qt look for another typewriter face, so the
    // result lines keep characters of equal width.
    listFont.setStyleHint(QFont::TypeWriter);
    listFont.setPointSizeF(8.25);
    List1->setFont(listFont);
    const core::OkCancel buttons = core::MakeOkCancel(this, 6960, 8625, 4800);
    command1 = buttons.ok;
    command1->setDefault(true);
    Command2 = buttons.cancel;

    connect(command1, &QPushButton::clicked, this, &VALL2::command1Click);
    connect(Command2, &QPushButton::clicked, this, &VALL2::Command2Click);
    // Comes last because centring relies on the fixed size set above.
    formLoad();
}

void VALL2::formLoad() {
    core::CentreOnScreen(*this);
    core::TakeBackground(*this);
}

void VALL2::command1Click() {
    // "OK" can be pressed again after errors; without this the new lines would follow those of the
    // last run.
    List1->clear();
    RebuildOutcome outcome;
    {
        // The block bounds the wait cursor: it is gone before the messages below, while outcome,
        // declared outside, survives.
        core::WaitCursor hourglass;
        running_ = true;
        command1->setEnabled(false);
        Command2->setEnabled(false);
        const std::unique_ptr<IndexRebuilder> rebuilder = MakeIndexRebuilder();
        outcome = RebuildIndexes(*rebuilder, core::gOsName == QLatin1String("Vista"));
        command1->setEnabled(true);
        Command2->setEnabled(true);
        running_ = false;
    }
    List1->addItems(outcome.lines);
    for (const QString& failure : {outcome.interruption, outcome.chartFailure}) {
        if (!failure.isEmpty()) {
            core::ShowMessage(failure, core::kStyleExclamation, QStringLiteral("Errore (ric. indici)"));
        }
    }
    if (outcome.errors == 0) {
        core::ShowMessage(QStringLiteral("La ricostruzione degli indici è stata effettuata"),
                    core::kStyleInformation, QString::fromUtf8(core::kProductName));
    } else {
        core::runtime::Beep();
        core::ShowMessage(QStringLiteral("Ci sono errori negli archivi. Rilanciare di nuovo la "
                                   "ricostruzione degli indici e verificare se il problema si "
                                   "risolve."),
                    core::kStyleInformation, QStringLiteral("Attenzione"));
    }
    // The log text has to be complete, with its "(errori)" suffix where due, before
    // WriteArchiveErrorLog, which is passed no text itself.
    core::gLogMessage = QStringLiteral("Effettuata ricostruzione indici ");
    if (outcome.errors > 0) core::gLogMessage += QStringLiteral("(errori)");
    core::WriteArchiveErrorLog();
    if (outcome.errors == 0) accept();
}

void VALL2::Command2Click() { reject(); }

void VALL2::reject() {
    // Esc, "Annulla" and the title bar's close button all arrive here, as QDialog's own closeEvent
    // calls reject.
    if (!running_) QDialog::reject();
}

}  // namespace maintenance
