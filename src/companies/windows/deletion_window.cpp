#include "companies/windows/deletion_window.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "companies/year_deletion.h"
#include "core/archive_status.h"
#include "core/runtime.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"

namespace companies {

// Status-check positions of the lookups of the company chosen.
constexpr int kCompanyLookupPosition = 418;
constexpr int kChosenCompanyPosition = 420;

cancella::cancella(QWidget* parent)
    : OtherCompanyYearDialog("cancella", QStringLiteral("Cancellazione archivi"), 6900, 3000,
                             {.companyCaption = QStringLiteral("Azienda"),
                              .companyLabelTop = 240,
                              .companyTop = 570,
                              .yearLabelTop = 1140,
                              .yearTop = 1470,
                              .lookupPosition = kCompanyLookupPosition,
                              .presetCurrentYear = false,
                              .years = YearsToDelete},
                             parent) {
    const core::OkCancel buttons =
        core::MakeOkCancel(this, 3450, 5100, 2250, QStringLiteral("Command2"), 1500, 450);
    buttons.ok->setDefault(true);
    command1 = buttons.ok;
    Command2 = buttons.cancel;

    connect(command1, &QPushButton::clicked, this, &cancella::command1Click);
    connect(Command2, &QPushButton::clicked, this, &cancella::Command2Click);
}

void cancella::command1Click() {
    if (Combo1->currentText().isEmpty()) {
        core::Refuse(QStringLiteral("Non è stata selezionata l'azienda"));
        return;
    }
    const QString year = Combo2->currentText();
    const auto company = chosenCompany(year.isEmpty() ? 0 : kChosenCompanyPosition);
    if (year.isEmpty() && company.failed()) {  // told, never as no year chosen
        core::CheckStatus(company.status, core::kOpRead, core::kArchiveCompanies,
                          kChosenCompanyPosition);
        return;
    }
    const QString code = company ? company.id : QString();
    // Without a year, only a company none of whose years is left is deleted: one whose
    // deletion of its last year stopped before the company left the list.
    if (year.isEmpty() && (code.isEmpty() || CompanyHasYears(code))) {
        core::Refuse(QStringLiteral("Non è stato selezionato l'anno"));
        return;
    }
    if (code.isEmpty()) return;
    if (core::ShowMessage(QStringLiteral("Confermare la cancellazione ?"),
                          core::kStyleQuestionNoDefault,
                          QStringLiteral("Attenzione")) != core::kAnswerYes)
        return;
    if (core::ShowMessage(
            QStringLiteral("Riconfermare la cancellazione. I dati saranno completamente "
                           "persi."),
            core::kStyleQuestionNoDefault, QStringLiteral("Attenzione")) != core::kAnswerYes)
        return;
    // A failure is told by the deletion; the window stays with the company and year chosen.
    const DeletionResult deleted =
        year.isEmpty() ? DeleteCompanyWithoutYears(code) : DeleteCompanyYear(code, year);
    if (deleted == DeletionResult::Failed) return;
    accept();
}

void cancella::Command2Click() { reject(); }

}  // namespace companies
