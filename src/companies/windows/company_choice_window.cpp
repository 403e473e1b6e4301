#include "companies/windows/company_choice_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <optional>

#include "companies/company_list.h"
#include "companies/other_companies.h"
#include "companies/program_version.h"
#include "companies/year_deletion.h"
#include "core/archive_status.h"
#include "core/dates.h"
#include "core/file_in_the_way_text.h"
#include "core/not_as_made_text.h"
#include "core/product.h"
#include "core/record_lock_wait.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/store/session_archives.h"
#include "core/store/session_records.h"
#include "core/windows/about_windows.h"
#include "core/windows/main_frame.h"
#include "core/windows/message_window.h"
#include "core/windows/password_windows.h"
#include "core/windows/screen_tab_order.h"
#include "core/windows/window_input.h"
#include "core/windows/window_look.h"
#include "core/windows/window_runtime.h"
#include "core/windows/window_wait.h"
#include "isam/isam.h"
#include "isam/wait_budget.h"
#include "main_window/window_registry.h"
#include "platform/drop_down_list.h"
#include "platform/small_file.h"

namespace companies {

// Status-check positions.
constexpr int kCompanyReadPosition = 1294;
constexpr int kCountersOpenPosition = 1302;
constexpr int kCompanyYearOpenPosition = 1304;
constexpr int kChartOpenPosition = 1305;

namespace {

// A file that cannot be read as a small file counts as missing.
QString FirstLine(const QString& path, bool* exists = nullptr) {
    const platform::SmallFile file = platform::ReadDataFolderFile(path, platform::kSmallFileLimit);
    if (exists) *exists = file.read();
    return file.FirstLine();
}

void ArchivesNotOpened() {
    core::ShowMessage(QStringLiteral("Archivi azienda non aperti"), core::kStyleExclamation,
                      QStringLiteral("Errore"));
}

// A year whose deletion stopped part-way: its next deletion, from another company, ends it.
void PartlyDeleted(const QString& year, const QString& company) {
    core::ShowMessage(QStringLiteral("Gli archivi dell'anno %1 dell'azienda \"%2\" sono stati "
                                     "cancellati solo in parte: l'anno non viene aperto. Ripetere "
                                     "la cancellazione dell'anno da un'altra azienda (Varie, "
                                     "\"Cancellazione archivi\").")
                          .arg(year, company),
                      core::kStyleExclamation, QStringLiteral("Errore"));
}

}  // namespace

SCELTA::SCELTA(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SCELTA"));
    setWindowTitle(QStringLiteral("Scelte iniziali"));
    setFixedSize(330, 150);

    Label1 = new QLabel(QStringLiteral("Azienda"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 14, 290, 18);
    Combo1 = new platform::DropDownList(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(16, 32, 298, 24);
    Combo1->setMaxVisibleItems(20);

    Label2 = new QLabel(QStringLiteral("Anno di lavoro"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(16, 66, 140, 18);
    Combo2 = new platform::DropDownList(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setGeometry(16, 84, 110, 24);

    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    command1->setGeometry(224, 108, 90, 28);
    command1->setDefault(true);

    // "OK" first, so that Enter confirms the company and year proposed.
    core::SetTabOrder({command1, Combo1, Combo2});
    core::KeepOwnTabOrder(this);

    connect(Combo1, &QComboBox::activated, this, [this] { combo1Click(); });
    connect(command1, &QPushButton::clicked, this, [this] { command1Click(); });
    formLoad();
}

void SCELTA::formLoad() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    core::TakeBackground(*this);

    Combo1->addItems(ListCompanyNames());
    Combo1->setCurrentIndex(-1);

    const QString last = FirstLine(core::gDataDir + QStringLiteral("www"));
    if (!last.isEmpty()) {
        const int at = Combo1->findText(last, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (at >= 0) {
            Combo1->setCurrentIndex(at);
            combo1Click();
        }
    }
    command1->setFocus();
}

void SCELTA::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool printable = typed.size() == 1 && typed.front().isPrint() &&
                           !typed.front().isSpace() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable && command1->hasFocus()) {
        Combo1->setFocus(Qt::OtherFocusReason);
        QKeyEvent forwarded(event->type(), event->key(), event->modifiers(), typed);
        forwarded.setTimestamp(event->timestamp());  // the list goes on typing at its pace
        QCoreApplication::sendEvent(Combo1, &forwarded);
        return;
    }
    QDialog::keyPressEvent(event);
}

void SCELTA::combo1Click() {
    if (Combo1->currentText().isEmpty()) return;
    Combo2->clear();
    QStringList inUse;
    QStringList years;
    {
        // The waits for another workstation keep the window alive, within one bound.
        const core::WindowWait wait(*this);
        const auto company = FindCompanyByName(Combo1->currentText());
        core::CheckStatus(company.status, core::kOpRead, core::kArchiveCompanies,
                          kCompanyReadPosition);
        if (!company) return;
        years = CompanyYears(company.id, core::kFirstAccountingYear, core::kLastAccountingYear,
                             &inUse);
    }
    Combo2->addItems(years);
    // A year whose company-year archive another workstation held is not offered: said so.
    if (!inUse.isEmpty()) core::ShowArchiveInUse(inUse.front());
    if (Combo2->count() == 0) return;
    Combo2->setCurrentIndex(Combo2->count() - 1);
    const int current = Combo2->findText(QString::number(core::runtime::Now().date().year()));
    if (current >= 0) Combo2->setCurrentIndex(current);
}

void SCELTA::command1Click() {
    const QString name = Combo1->currentText();
    const QString year = Combo2->currentText();
    if (name.isEmpty() || year.isEmpty()) return;

    // The company and the year are looked up before anything of the company in use changes,
    // the window alive and the waits for another workstation within one bound.
    std::optional<core::WindowWait> wait(std::in_place, *this);
    std::optional<isam::WaitBudget> lookup(std::in_place, core::LockWaitLimit());
    const auto company = FindCompanyByName(name);
    const YearAtChoice found = company                         ? FindYearAtChoice(company.id, year)
                               : company.status == isam::kBusy ? YearAtChoice::InUse
                                                               : YearAtChoice::NotOpened;
    const QString inUse = found == YearAtChoice::InUse ? core::LastBusyArchiveName() : QString();
    lookup.reset();
    wait.reset();
    // Another workstation held an archive of the year (or the company list) past the bound:
    // named, and the company in use stays as it was.
    if (found == YearAtChoice::InUse) {
        core::ShowArchiveInUse(inUse);
        return;
    }
    if (found == YearAtChoice::PartlyDeleted) {
        PartlyDeleted(year, name);
        return;
    }
    // Named, with what to do about it: the year is not opened rather than opened with an
    // archive every window would fail to read.
    if (found == YearAtChoice::FileInTheWay) {
        core::ShowFileInTheWay();
        return;
    }
    if (found != YearAtChoice::Whole && found != YearAtChoice::NotAsMade) {
        ArchivesNotOpened();
        return;
    }
    // An archive that another program changed is named, with what makes it anew: the year is
    // opened, so that "Ricostruzione indici" can be run on it.
    if (found == YearAtChoice::NotAsMade) core::ShowNotAsMade();

    core::store::KeepCompanyInUse(*company);
    core::gCompanyCode = company.id;
    core::SetOpenYear(year);
    // The counters of the company and year chosen, before anything else reads them.
    core::store::OpenForSession(core::store::Archive::Counters, kCountersOpenPosition);
    if (auto* yearField = core::mainframe::Control<QLabel>(QStringLiteral("Label2"))) {
        yearField->setText(core::gYear);
        yearField->setToolTip(QStringLiteral("Anno contabile corrente: ") + core::gYear);
    }
    if (auto* companyField = core::mainframe::Control<QLabel>(QStringLiteral("Label4")))
        companyField->setText(company->companyName);

    if (!company->password.isEmpty() && !core::AskCompanyPassword()) {
        done(QDialog::Rejected);  // the password window ended the program
        return;
    }

    core::store::OpenForSession(core::store::Archive::CompanyYear, kCompanyYearOpenPosition);
    core::store::OpenForSession(core::store::Archive::Chart, kChartOpenPosition);

    bool exists = false;
    const QString switchText = FirstLine(core::InformationSwitchPath(), &exists);
    if (!exists || switchText != QLatin1String("nn")) {
        core::INFO5 information;
        core::runtime::ShowModal(information);
    }

    StoreProgramVersion(QString::fromLatin1(core::kProgramVersion));

    confirmed_ = true;
    accept();
}

void SCELTA::reject() {}

void SCELTA::closeEvent(QCloseEvent* event) {
    if (confirmed_) {
        QDialog::closeEvent(event);
        return;
    }
    core::runtime::EndProgram(0);
    done(QDialog::Rejected);
    event->accept();
}

void RegisterCompanyChoice() { main_window::RegisterWindowOf<SCELTA>("SCELTA"); }

}  // namespace companies
