#include "maintenance/windows/backup_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "companies/company_list.h"
#include "companies/other_companies.h"
#include "core/archive_status.h"
#include "core/data_file_refusal.h"
#include "core/file_in_the_way_text.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/store/session_records.h"
#include "core/windows/edit_popup.h"
#include "core/windows/folder_lists.h"
#include "core/windows/message_window.h"
#include "core/windows/startup.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"
#include "core/windows/window_wait.h"
#include "isam/isam.h"
#include "platform/control_characters.h"
#include "platform/disc_writer.h"
#include "platform/drop_down_list.h"

namespace maintenance {
namespace {

constexpr int kCompanyLookupPosition = 1294;
constexpr int kYearProbePosition = 1295;
// The characters a backup name may not hold ("\" and ":" are allowed).
const QString kForbiddenCharacters = QStringLiteral(".\"*?<>/|");

// Enter over a name the box completed takes the name and goes on to the window (OK), as Enter
// does in a box typed to its end; the line alone would take the completion and stop there.
class EnterTakesCompletion : public QObject {
public:
    // The box has the focus and hands its keys to its line.
    explicit EnterTakesCompletion(QComboBox* box)
        : QObject(box), line_(box->lineEdit()), completer_(box->completer()) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && line_->hasSelectedText() &&
            line_->selectionEnd() == line_->text().size() &&
            !completer_->currentCompletion().isEmpty())
            line_->setText(completer_->currentCompletion());
        return false;
    }

private:
    QLineEdit* line_;
    QCompleter* completer_;
};

QComboBox* MakeTypingCombo(QWidget* parent, const char* name, int left, int top, int width) {
    auto* combo = core::Place(new platform::DropDownList(parent), QString::fromLatin1(name), left,
                              top, width, 315);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->completer()->setCompletionMode(QCompleter::InlineCompletion);
    combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    new EnterTakesCompletion(combo);
    return combo;
}

// Whether the company and the year chosen are none to back up - a company of the list by its
// exact name, and one of its years, is: a company that is not in the list is told, the focus
// left in its box; an empty choice, or a year that is not one of the company's, only beeps. A
// company list or a year's company-year archive that could not be read (another workstation
// held it past the bound, the disk failed) is told as the status check tells it, naming the
// archive - never as a company or a year that is not there.
bool RefusedChoice(QComboBox* companyBox, const QString& year) {
    const QString company = companyBox->currentText();
    core::store::Found<core::CompanyRecord> listed;
    int probe = isam::kMissing;
    {
        // The lookups' waits for another workstation keep the window alive.
        const core::WindowWait wait(*companyBox->window());
        if (!company.isEmpty()) listed = companies::FindCompanyByName(company);
        const int number = year.size() == 4 ? year.toInt() : 0;
        if (listed && listed->companyName == company && number >= companies::kFirstListedYear &&
            number <= companies::kLastListedYear)
            probe = companies::ProbeYear(year, listed.id);
    }
    if (listed.failed()) {
        core::CheckStatus(listed.status, core::kOpRead, core::kArchiveCompanies,
                          kCompanyLookupPosition);
        return true;
    }
    if (!company.isEmpty() && (!listed || listed->companyName != company)) {
        core::Refuse(QStringLiteral("L'azienda \"%1\" non è nell'elenco delle aziende")
                         .arg(platform::ReadableName(company)));
        companyBox->setFocus();
        return true;
    }
    if (probe == isam::kMissing || probe == isam::kNotFound) {
        core::runtime::Beep();
        return true;
    }
    if (probe != isam::kOk) {
        core::CheckStatus(probe, core::kOpOpen, core::kArchiveCompanyYear, kYearProbePosition);
        return true;
    }
    return false;
}

}  // namespace

BACK1::BACK1(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BACK1"));
    setWindowTitle(QStringLiteral("Backup archivi"));
    setFixedSize(core::Px(9120), core::Px(7260));

    Label1 = core::MakeLabel(this, "Label1", QStringLiteral("Azienda"), 240, 180, 4800);
    Combo1 = MakeTypingCombo(this, "Combo1", 240, 450, 4800);
    Label2 = core::MakeLabel(this, "Label2", QStringLiteral("Anno"), 240, 900, 1500);
    Combo2 = MakeTypingCombo(this, "Combo2", 240, 1170, 1500);
    Label3 = core::MakeLabel(this, "Label3", QStringLiteral("Nome file di backup"), 240, 1620, 4800);
    text1 = core::MakeTextField(this, "text1", 200, 240, 1890, 4800);
    check2 = core::MakeCheck(this, "check2", QStringLiteral("Backup degli archivi comuni"), 240, 2400,
                       4800);
    check2->setChecked(true);
    Check1 = core::MakeCheck(this, "Check1", QStringLiteral("Multivolume"), 240, 2760, 4800);
    Check3 = core::MakeCheck(this, "Check3",
                       QStringLiteral("Backup di tutti gli archivi della directory di Vemla "),
                       240, 3120, 4800);
    Check4 = core::MakeCheck(this, "Check4", QStringLiteral("Backup su masterizzatore "), 240, 3480,
                       4800);

    Label4 = core::MakeLabel(this, "Label4", QStringLiteral("Unità"), 5400, 180, 3480);
    Drive1 = core::Place(new platform::DropDownList(this), "Drive1", 5400, 450, 3480, 315);
    Label5 = core::MakeLabel(this, "Label5", QStringLiteral("Directory"), 5400, 900, 3480);
    Dir1 = core::Place(new QListWidget(this), "Dir1", 5400, 1170, 3480, 2610);
    folders_ = new core::FolderLists(Drive1, Dir1, this);

    Label6 = core::MakeLabel(this, "Label6", QStringLiteral("Drive"), 240, 3960, 4800);
    cboDevices = core::Place(new platform::DropDownList(this), "cboDevices", 240, 4230, 4800, 315);
    Label7 = core::MakeLabel(this, "Label7", QStringLiteral("Velocità"), 5400, 3960, 1500);
    cboWriteSpeed =
        core::Place(new platform::DropDownList(this), "cboWriteSpeed", 5400, 4230, 1500, 315);
    Label8 = core::MakeLabel(this, "Label8", QStringLiteral("Etichetta di volume"), 240, 4680, 4800);
    text90 = core::MakeTextField(this, "text90", 32, 240, 4950, 4800);

    ProgressBar1 = core::Place(new QProgressBar(this), "ProgressBar1", 240, 5520, 8640, 300);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    // Two lines: what the window is doing, or which archive another workstation holds.
    Label50 = core::MakeLabel(this, "Label50", QString(), 240, 5880, 8640, 600);
    Label50->setWordWrap(true);
    Label50->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const core::OkCancel buttons = core::MakeOkCancel(this, 5760, 7425, 6540);
    command1 = buttons.ok;
    command1->setDefault(true);
    Command2 = buttons.cancel;

    writeTimer_ = new QTimer(this);
    writeTimer_->setInterval(250);
    connect(writeTimer_, &QTimer::timeout, this, &BACK1::pollDiscWrite);
    connect(Combo1, &QComboBox::activated, this, &BACK1::Combo1Click);
    connect(Combo2, &QComboBox::activated, this, &BACK1::Combo2Click);
    connect(Check3, &QCheckBox::clicked, this, &BACK1::Check3Click);
    connect(Check4, &QCheckBox::clicked, this, &BACK1::Check4Click);
    connect(Drive1, &QComboBox::activated, this, &BACK1::Drive1Change);
    connect(cboDevices, &QComboBox::activated, this, &BACK1::cboDevicesClick);
    connect(command1, &QPushButton::clicked, this, &BACK1::command1Click);
    connect(Command2, &QPushButton::clicked, this, &BACK1::Command2Click);
    core::InstallEditPopup(text1);
    core::InstallEditPopup(text90);
    formLoad();
}

BACK1::~BACK1() {
    if (overrideCursor_) QApplication::restoreOverrideCursor();
}

void BACK1::formLoad() {
    core::CentreOnScreen(*this);
    core::TakeBackground(*this);
    Combo1->addItems(companies::ListCompanyNames());
    Combo1->setCurrentIndex(Combo1->findText(core::store::CompanyInUse().companyName));
    Combo1Click();
    Combo2->setCurrentIndex(Combo2->findText(core::gYear));
    fillDevices();
    Check4Click();
    if (core::gOsName == QLatin1String("Vista")) {
        for (QWidget* control : std::initializer_list<QWidget*>{
                 Check4, cboDevices, cboWriteSpeed, text90, Label6, Label7, Label8})
            control->hide();
    }
    if (!folders_->openFolder(QDir::homePath())) folders_->openFolder(QDir::rootPath());
    proposeName(QStringLiteral("Backup archivi "));
}

void BACK1::proposeName(const QString& prefix) {
    // The name proposed leaves out what the check of a typed name refuses ("Ing.", "S.r.l."),
    // so that OK takes it as it stands.
    QString name = prefix + Combo1->currentText() + QLatin1Char(' ') + Combo2->currentText();
    name.removeIf([](QChar c) { return kForbiddenCharacters.contains(c); });
    text1->setText(name);
}

void BACK1::Combo1Click() {
    const QString name = Combo1->currentText();
    if (name.isEmpty()) return;
    Combo2->clear();
    QString code;
    QStringList inUse;
    {
        const core::WindowWait wait(*this);
        if (companies::FindListedCompany(name, code, kCompanyLookupPosition)) {
            Combo2->addItems(companies::CompanyYears(code, companies::kFirstListedYear,
                                                     companies::kLastListedYear, &inUse));
        }
    }
    // A year whose company-year archive another workstation held is not offered: said so.
    if (!inUse.isEmpty()) core::ShowArchiveInUse(inUse.front());
    Combo2->setCurrentIndex(Combo2->findText(QString::number(core::runtime::Now().date().year())));
    proposeName(QStringLiteral("Backup archivi "));
}

void BACK1::Combo2Click() { proposeName(QStringLiteral("Backup archivi ")); }

void BACK1::Check3Click() {
    if (Check3->isChecked()) {
        text1->setText(QStringLiteral("Backup archivi directory Vemla"));
    } else {
        proposeName(QStringLiteral("Backup "));
    }
}

void BACK1::Drive1Change() {
    // No drive of this system is a floppy that would take a multi-volume zip.
    const QString drive = Drive1->currentText();
    Check1->setChecked(drive.compare(QLatin1String("a:"), Qt::CaseInsensitive) == 0);
}

QString BACK1::targetFolder() const { return folders_->selectedFolder(); }

bool BACK1::openFolder(const QString& path) { return folders_->openFolder(path); }

void BACK1::command1Click() {
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    const QString company = Combo1->currentText();
    const QString year = Combo2->currentText();
    // The company list read again: a read that failed is told (a name not in it is refused
    // below, by name).
    if (const auto listed = companies::FindCompanyByName(company); listed.failed()) {
        core::CheckStatus(listed.status, core::kOpRead, core::kArchiveCompanies,
                          kCompanyLookupPosition);
        return;
    }
    if (RefusedChoice(Combo1, year)) return;
    const QString name = text1->text();
    if (name.isEmpty()) {
        core::runtime::Beep();
        text1->setFocus();
        return;
    }
    if (std::any_of(name.begin(), name.end(),
                    [](QChar c) { return kForbiddenCharacters.contains(c); })) {
        core::runtime::Beep();
        core::ShowMessage(QStringLiteral("Nel nome del file di backup non è possibile utilizzare i "
                                   "seguenti caratteri:  . * ? < > / | \""),
                    core::kStyleExclamation, QStringLiteral("Errore"));
        text1->setFocus();
        return;
    }
    const bool toDisc = Check4->isChecked();
    if (toDisc) {
        if (selectedDevice == -1) {
            core::ShowMessage(QStringLiteral("Non esiste, o non è stato selezionato, un masterizzatore "
                                       "supportato"),
                        core::kStyleInformation, QString());
            return;
        }
        if (!writer_->HasBlankDisc()) {
            core::ShowMessage(QStringLiteral("Inserire un CD registrabile prima di proseguire"),
                        core::kStyleInformation, QString());
            return;
        }
    }

    BackupRequest request;
    request.companyName = company;
    request.year = year;
    request.commonArchives = check2->isChecked();
    request.wholeDirectory = Check3->isChecked();
    request.multiVolume = toDisc ? false : Check1->isChecked();
    request.recordWhenDone = !toDisc;
    if (toDisc) {
        Check1->setChecked(false);
        if (core::RefuseUnwritable(platform::MakeDataFolder(core::gDataDir + QStringLiteral("Temp"))))
            return;
        tempZipPath = core::gDataDir + QStringLiteral("Temp/") + name;
        request.zipPath = tempZipPath + QStringLiteral(".zip");
        Label50->setText(QStringLiteral("Compressione file"));
    } else {
        QString folder = targetFolder();
        if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
        request.zipPath = folder + name + QStringLiteral(".zip");
    }

    BackupOutcome outcome;
    const QString stage = Label50->text();  // "Compressione file" before a disc
    {
        core::WaitCursor hourglass;
        // Every wait for another workstation keeps the window alive, "Annulla" and Esc stop it.
        core::WindowWait wait(*this, Command2);
        wait_ = &wait;
        setBusy(true);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QString reading;  // what the status line says while no archive is waited for
        outcome = RunBackup(
            request,
            [this, &reading](int percent) {
                endWait(reading);
                ProgressBar1->setValue(percent);
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            },
            [this, stage, &reading](const QString& group) {
                reading = stage.isEmpty() ? group : stage + QStringLiteral(" - ") + group;
                endWait(reading);
                Label50->setText(reading);
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            },
            [this](const QString& archive) { return waitForArchive(archive); });
        endWait(QString());
        wait_ = nullptr;
        setBusy(false);
    }
    ProgressBar1->setValue(0);
    Label50->clear();

    switch (outcome.result) {
    case BackupResult::Done:
        break;
    case BackupResult::UnknownCompany:  // another workstation took it out of the list meanwhile
        RefusedChoice(Combo1, year);
        return;
    case BackupResult::MultiVolume:
        core::ShowMessage(ZipMessageText(5), core::kStyleExclamation, QStringLiteral("Vemla"));
        break;
    case BackupResult::ArchiveInUse:  // one message says it all, as the restore's
    case BackupResult::ArchiveUnreadable:
        core::runtime::Beep();
        core::ShowMessage(BackupStopText(outcome), core::kStyleExclamation, QString());
        return;
    case BackupResult::FileInTheWay:
        core::ShowMessage(core::FileInTheWayText(outcome.inTheWay), core::kStyleExclamation,
                          QStringLiteral("Vemla"));
        break;
    case BackupResult::MissingPart:
    case BackupResult::TooManyFiles:
    case BackupResult::ZipFailed:
    case BackupResult::TempFolder:
    case BackupResult::Sparse:
        core::ShowMessage(BackupStopText(outcome), core::kStyleExclamation, QStringLiteral("Vemla"));
        break;
    }
    const bool done = outcome.result == BackupResult::Done;
    if (!toDisc || !done) core::runtime::Beep();
    if (!toDisc) {
        if (done) {
            core::ShowMessage(BackupDoneText(outcome.notRecorded),
                              outcome.notRecorded.isEmpty() ? core::kStyleInformation
                                                            : core::kStyleExclamation,
                              QString());
        } else {
            core::ShowMessage(BackupNotMadeText(), core::kStyleExclamation, QString());
        }
        return;
    }
    if (!done) {
        core::ShowMessage(QStringLiteral("L'operazione di compressione file non è stata effettuata. La "
                                   "scrittura su disco non sarà effettuata."),
                    core::kStyleExclamation, QString());
        return;
    }
    pending_ = request;
    startDiscWrite();
}

void BACK1::Command2Click() { reject(); }

bool BACK1::waitForArchive(const QString& archive) {
    if (!waiting_) {
        // The user is told which archive and what to do, and may stop the backup here: "Annulla"
        // (its key, or Esc) is the one control that works meanwhile.
        waiting_ = true;
        Label50->setText(BackupInUseText(archive));
        Command2->setEnabled(true);
        Command2->setFocus();
    }
    // The window shows it at once; the waits that follow keep it alive (core::WindowWait).
    if (wait_ == nullptr) return false;
    wait_->Pause(std::chrono::milliseconds(0));
    return !wait_->stopped();
}

void BACK1::endWait(const QString& status) {
    if (!waiting_) return;
    waiting_ = false;
    Command2->setEnabled(false);
    Label50->setText(status);
}

void BACK1::setBusy(bool busy) {
    busy_ = busy;
    command1->setEnabled(!busy);
    Command2->setEnabled(!busy);
}

void BACK1::reject() {
    if (!busy_) QDialog::reject();
}

void BACK1::closeEvent(QCloseEvent* event) {
    if (busy_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace maintenance
