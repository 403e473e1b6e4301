/*
 * Lets the user pick a company, a year and the parts of the chart to copy, then starts the copy.
 * The company and year lists belong to the base window, which the constructor sets up with
 * positions and a source of years. Confirming resolves the company first, and only with both a
 * code and a year does it pass the ticks to CopyChartTo, whose result decides whether the window
 * closes.
 */
#include "companies/windows/chart_copy_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "companies/chart_copy.h"
#include "companies/other_companies.h"
#include "core/archive_status.h"
#include "core/runtime.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"

namespace companies {

// Status-check position of the lookup of the company chosen.
constexpr int kCompanyLookupPosition = 1294;

COPIAPC::COPIAPC(QWidget* parent)
    : OtherCompanyYearDialog("COPIAPC", QStringLiteral("Copia archivi"), 6900, 4200,
                             {.companyCaption = QStringLiteral("All'azienda"),
                              .companyLabelTop = 750,
                              .companyTop = 1080,
                              .yearLabelTop = 1620,
                              .yearTop = 1950,
                              .lookupPosition = kCompanyLookupPosition,
                              .presetCurrentYear = true,
                              // the years listed (ProbeYear)
                              .years =
                                  [](const QString& code) {
                                      return CompanyYears(code, kFirstListedYear,
                                                          kLastListedYear);
                                  }},
                             parent) {
    Label3 = core::MakeLabel(this, "Label3", QStringLiteral("Copia archivi dall'azienda corrente"),
                             300, 180, 6300, 360);
    QFont heading = Label3->font();
    heading.setBold(true);
    heading.setPointSize(11);
    Label3->setFont(heading);

    Check4 =
        core::MakeCheck(this, "Check4", QStringLiteral("Piano dei conti"), 2700, 1950, 2400, 330);
    Check1 = core::MakeCheck(this, "Check1", QStringLiteral("Clienti"), 3000, 2340, 2100, 330);
    Check2 = core::MakeCheck(this, "Check2", QStringLiteral("Fornitori"), 3000, 2700, 2100, 330);
    // Check4 starts ticked with the other two enabled, the state Check4Click would set; setChecked
    // does not emit clicked, so that handler does not run here.
    for (QCheckBox* box : {Check4, Check1, Check2}) box->setChecked(true);

    const core::OkCancel buttons =
        core::MakeOkCancel(this, 3450, 5100, 3450, QStringLiteral("Command2"), 1500, 450);
    buttons.ok->setDefault(true);
    command1 = buttons.ok;
    Command2 = buttons.cancel;

    connect(Check4, &QCheckBox::clicked, this, &COPIAPC::Check4Click);
    connect(command1, &QPushButton::clicked, this, &COPIAPC::command1Click);
    connect(Command2, &QPushButton::clicked, this, &COPIAPC::Command2Click);
}

// Disabling the two boxes leaves their ticks alone, so ticking Check4 again brings back the
// earlier choice. It also means command1Click reads them as they stand: with just Check4 cleared
// after opening, the choice is {false, true, true}.
void COPIAPC::Check4Click() {
    Check1->setEnabled(Check4->isChecked());
    Check2->setEnabled(Check4->isChecked());
}

void COPIAPC::command1Click() {
    const auto company = chosenCompany();
    if (company.failed()) {  // told, never as archives that are not there
        core::CheckStatus(company.status, core::kOpRead, core::kArchiveCompanies,
                          kCompanyLookupPosition);
        return;
    }
    // A lookup that did not fail but found no company gives an empty code, and so the same refusal
    // as an empty year.
    const QString code = company ? company.id : QString();
    const QString year = Combo2->currentText();
    if (code.isEmpty() || year.isEmpty()) {
        core::Refuse(QStringLiteral("Archivi non presenti"));
        return;
    }
    const ChartCopyChoice choice{Check4->isChecked(), Check1->isChecked(), Check2->isChecked()};
    // Failed and Missing leave the window open with its choices, so another company or year can be
    // tried; Failed shows no message here. The other results close it.
    switch (CopyChartTo(code, year, choice)) {
    case ChartCopyResult::Failed:
        return;
    case ChartCopyResult::Missing:
        core::Refuse(QStringLiteral("Archivi non presenti"));
        return;
    case ChartCopyResult::Refused:
        core::Refuse(QStringLiteral("Operazione non effettuabile"));
        accept();
        return;
    // Both end in accept() without a message, as Refused does after its own, so an accepted window
    // does not prove that anything was copied.
    case ChartCopyResult::Copied:
    case ChartCopyResult::NotAsked:
        accept();
        return;
    }
}

void COPIAPC::Command2Click() { reject(); }

}  // namespace companies
