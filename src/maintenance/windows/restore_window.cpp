/*
 * Gathers the choices for a restore, checks them and runs it with a progress bar. The path goes
 * from the two folder options and the text fields to command2Click, which builds a RestoreRequest,
 * hands it to RestoreBackup and turns the RestoreOutcome into a message. A failed check leaves the
 * window open with the focus on the field to correct. From the moment the restore starts, busy_
 * keeps reject and closeEvent from closing the window.
 */
#include "maintenance/windows/restore_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "core/reporter.h"
#include "core/windows/directory_picker.h"
#include "core/windows/edit_popup.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "core/windows/window_runtime.h"
#include "core/windows/window_wait.h"
#include "maintenance/restore.h"

namespace maintenance {
namespace {

const QColor kDisabledBackground(0xE0, 0xE0, 0xE0);
const QString kCompanyListCaption = QStringLiteral(
    "Ripristina dati elenco aziende: questa funzione effettua il ripristino anche dei file delle "
    "scelte iniziali relativi a tutte le aziende aperte nel programma. Tale funzione non deve "
    "essere selezionata se sono state create o cancellate altre aziende dopo aver eseguito la "
    "copia di backup. Per ulteriori informazioni consultare il manuale d'uso.");

// Shared by the folder check made beforehand and by the result of the restore, so both refusals
// read alike.
QString NotRestoredText(const RestoreOutcome& refusal) {
    return QStringLiteral("Il ripristino non è stato effettuato: ") + RefusalReason(refusal);
}

}  // namespace

BACK2::BACK2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BACK2"));
    setWindowTitle(QStringLiteral("Ripristino archivi"));
    setFixedSize(core::Px(8400), core::Px(5700));

    Label1 = core::MakeLabel(this, "Label1", QStringLiteral("Unità e nome file di backup"), 240, 180,
                       6000);
    text1 = core::MakeTextField(this, "text1", 260, 240, 450, 6240);
    // The two "Sfoglia" each by its own key: Alt+F the backup file's, Alt+S the folder's.
    Command1 = core::MakeButton(this, "Command1", QStringLiteral("S&foglia"), 6660, 420, 1455);
    Option1 = core::MakeOption(this, "Option1", QStringLiteral("Posizione originale"), 240, 960, 3000);
    Option2 = core::MakeOption(this, "Option2", QStringLiteral("Directory alternativa"), 240, 1320,
                         3000);
    // setChecked does not emit clicked, the signal the option handlers are connected to, so this
    // alone would leave text2 enabled; formLoad therefore calls Option1Click itself.
    Option1->setChecked(true);
    text2 = core::MakeTextField(this, "text2", 260, 240, 1680, 6240);
    Command4 = core::MakeButton(this, "Command4", QStringLiteral("&Sfoglia"), 6660, 1650, 1455);
    // The long caption wraps in a label beside the box; a click on it ticks the box.
    Check1 = core::MakeCheck(this, "Check1", kCompanyListCaption, 240, 2220, 300, 285);
    Label3 = core::MakeLabel(this, "Label3", kCompanyListCaption, 570, 2190, 7545, 1260);
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    core::OnClick(Label3, [this] { Check1->toggle(); });
    Check1->setChecked(true);
    Label2 = core::MakeLabel(this, "Label2",
                       QStringLiteral("Attenzione: gli archivi saranno sostituiti con quelli di "
                                      "backup"),
                       240, 3600, 7875);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    ProgressBar1 = core::Place(new QProgressBar(this), "ProgressBar1", 240, 4140, 7875, 300);
    // Matches the percentage that the restore's progress callback passes to setValue unchanged.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    const core::OkCancel buttons = core::MakeOkCancel(this, 5040, 6660, 4860, QStringLiteral("Command3"));
    command2 = buttons.ok;
    command2->setObjectName(QStringLiteral("command2"));
    command2->setDefault(true);
    Command3 = buttons.cancel;

    connect(Command1, &QPushButton::clicked, this, &BACK2::Command1Click);
    connect(Command4, &QPushButton::clicked, this, &BACK2::Command4Click);
    connect(Option1, &QRadioButton::clicked, this, &BACK2::Option1Click);
    connect(Option2, &QRadioButton::clicked, this, &BACK2::Option2Click);
    connect(command2, &QPushButton::clicked, this, &BACK2::command2Click);
    connect(Command3, &QPushButton::clicked, this, &BACK2::Command3Click);
    core::InstallEditPopup(text2);
    formLoad();
}

void BACK2::formLoad() {
    core::CentreOnScreen(*this);
    core::TakeBackground(*this);
    Option1Click();
}

void BACK2::Command1Click() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Backup(*.zip)"));
    dialog.setOption(QFileDialog::ReadOnly, true);
    const bool chosen = core::runtime::ShowModal(dialog) == QDialog::Accepted &&
                        !dialog.selectedFiles().isEmpty();
    // Cancelling the dialog empties the field, even if it held a path, and "OK" then beeps until a
    // file is chosen. Command4Click differs: without a folder picked it leaves text2 as it was.
    text1->setText(chosen ? dialog.selectedFiles().first() : QString());
}

void BACK2::Command4Click() {
    if (const auto folder = core::PickDirectory(this)) text2->setText(*folder);
}

// Only the field's state and colour change. A folder already typed stays in text2, to be used
// again if Option2 is chosen later.
void BACK2::Option1Click() {
    text2->setEnabled(false);
    QPalette palette = text2->palette();
    palette.setColor(QPalette::Base, kDisabledBackground);
    text2->setPalette(palette);
}

void BACK2::Option2Click() {
    text2->setEnabled(true);
    // Takes the whole application palette, which drops the grey Base that Option1Click had set.
    text2->setPalette(QApplication::palette());
}

void BACK2::command2Click() {
    if (text1->text().isEmpty()) {
        core::runtime::Beep();
        text1->setFocus();
        return;
    }
    const bool elsewhere = Option2->isChecked();
    if (elsewhere && text2->text().isEmpty()) {
        core::runtime::Beep();
        text2->setFocus();
        return;
    }
    // A folder that is not there is named, in the restore's own words.
    if (const RestoreOutcome missing =
            elsewhere ? MissingDestination(text2->text()) : RestoreOutcome();
        missing.result != RestoreResult::Done) {
        // Reached only with the alternative folder: for the original position the check uses a
        // default RestoreOutcome, which counts as Done. The window stays open so that the folder
        // can be corrected.
        core::Refuse(NotRestoredText(missing), QString());
        text2->setFocus();
        return;
    }
    RestoreRequest request;
    request.zipPath = text1->text();
    // An empty destination stands for the original position. Text left over in text2 is thus
    // ignored when Option1 is ticked, and the emptiness check above keeps an alternative restore
    // from passing as an original one.
    request.destination = elsewhere ? text2->text() : QString();
    request.withCompanyList = Check1->isChecked();
    RestoreOutcome outcome;
    {
        core::WaitCursor hourglass;
        // Set before the restore starts, since events are handled while it runs and a close
        // request among them must find the flag up. The buttons are not enabled again here because
        // accept() closes the window whatever the outcome.
        busy_ = true;
        command2->setEnabled(false);
        Command3->setEnabled(false);
        // A wait for another workstation keeps the window alive; "Annulla" or Esc stops it.
        const core::WindowWait wait(*this, Command3);
        // RestoreBackup blocks this thread, so the callback handles pending events itself to get
        // the bar painted. User input is excluded: clicks and keys wait in the queue rather than
        // acting on the window in the middle of a progress step.
        outcome = RestoreBackup(request, [this](int percent) {
            ProgressBar1->setValue(percent);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        // Cleared before the messages and accept(), so the window can be closed normally from here
        // on.
        busy_ = false;
    }
    core::runtime::Beep();
    if (outcome.result == RestoreResult::Done) {
        core::ShowMessage(QStringLiteral("Ripristino effettuato"), core::kStyleInformation, QString());
    } else {
        core::ShowMessage(NotRestoredText(outcome), core::kStyleExclamation, QString());
    }
    accept();
}

void BACK2::Command3Click() { reject(); }

void BACK2::reject() {
    // Covers Esc as well as "Annulla", since QDialog turns that key into reject.
    if (!busy_) QDialog::reject();
}

void BACK2::closeEvent(QCloseEvent* event) {
    if (busy_) {
        // An accepted close would hide the window while command2Click is still running and its
        // callback still updating the bar.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace maintenance
