/*
 * Lets the user pick a target company, a year and the kinds of entry to copy, then hands the
 * choice to CopyChartTo and answers its result. Choosing a company in Combo1 fills the years in
 * Combo2, and command1Click needs both. Check4 governs the other two boxes, which only matter when
 * the chart itself is copied. Each result either keeps the dialog open for another try or closes
 * it, and closing passes through done.
 */
#include "companies/chart_copy_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "companies/chart_copy.h"
#include "companies/company_list.h"
#include "companies/other_companies.h"
#include "core/message_window.h"
#include "core/runtime.h"
#include "core/window_controls.h"

namespace companies {

COPIAPC::COPIAPC(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("COPIAPC"));
    setWindowTitle(QStringLiteral("Copia archivi"));
    setFixedSize(core::Px(6900), core::Px(4200));

    Label3 = core::MakeLabel(this, "Label3", QStringLiteral("Copia archivi dall'azienda corrente"),
                             300, 180, 6300, 360);
    QFont heading = Label3->font();
    heading.setBold(true);
    heading.setPointSize(11);
    Label3->setFont(heading);

    Label1 = core::MakeLabel(this, "Label1", QStringLiteral("All'azienda"), 300, 750, 3000, 300);
    Combo1 = core::Place(new QComboBox(this), "Combo1", 300, 1080, 6300, 390);
    Label2 =
        core::MakeLabel(this, "Label2", QStringLiteral("Anno di lavoro"), 300, 1620, 3000, 300);
    Combo2 = core::Place(new QComboBox(this), "Combo2", 300, 1950, 1650, 390);

    Check4 =
        core::MakeCheck(this, "Check4", QStringLiteral("Piano dei conti"), 2700, 1950, 2400, 330);
    Check1 = core::MakeCheck(this, "Check1", QStringLiteral("Clienti"), 3000, 2340, 2100, 330);
    Check2 = core::MakeCheck(this, "Check2", QStringLiteral("Fornitori"), 3000, 2700, 2100, 330);
    for (QCheckBox* box : {Check4, Check1, Check2}) box->setChecked(true);

    const core::OkCancel buttons =
        core::MakeOkCancel(this, 3450, 5100, 3450, QStringLiteral("Command2"), 1500, 450);
    buttons.ok->setDefault(true);
    command1 = buttons.ok;
    Command2 = buttons.cancel;

    // `activated` is sent when the user picks an entry, not when code sets the index, so the reset
    // in formLoad does not run Combo1Click.
    connect(Combo1, &QComboBox::activated, this, &COPIAPC::Combo1Click);
    connect(Check4, &QCheckBox::clicked, this, &COPIAPC::Check4Click);
    connect(command1, &QPushButton::clicked, this, &COPIAPC::command1Click);
    connect(Command2, &QPushButton::clicked, this, &COPIAPC::Command2Click);
    formLoad();
}

void COPIAPC::formLoad() {
    core::CentreOnScreen(*this);
    core::TakeBackground(*this);
    Combo1->addItems(OtherCompanyNames());
    // Adding items to an empty box selects the first one; clearing that makes the user choose the
    // target company.
    Combo1->setCurrentIndex(-1);
}

void COPIAPC::Check4Click() {
    // The boxes are only greyed, not unticked, so ticking Check4 again brings back the earlier
    // choice.
    Check1->setEnabled(Check4->isChecked());
    Check2->setEnabled(Check4->isChecked());
}

void COPIAPC::Combo1Click() {
    const QString name = Combo1->currentText();
    if (name.isEmpty()) return;
    // Emptied before the lookup: if the company is not found, no years of the company chosen
    // before remain on offer.
    Combo2->clear();
    QString code;
    if (!FindListedCompany(name, code, 1294)) return;
    Combo2->addItems(CompanyYears(code, kFirstListedYear, kLastListedYear));
    // findText gives -1 when the current year is not among the company's years. Combo2 then shows
    // no choice, and command1Click refuses until a year is picked.
    const int current = Combo2->findText(QString::number(core::runtime::Now().date().year()));
    Combo2->setCurrentIndex(current);
}

void COPIAPC::command1Click() {
    QString code;
    const QString year = Combo2->currentText();
    // The code is looked up again from the name shown, as Combo1Click does not keep it. An unknown
    // company and a missing year get the same message.
    if (!FindListedCompany(Combo1->currentText(), code) || year.isEmpty()) {
        core::Refuse(QStringLiteral("Archivi non presenti"));
        return;
    }
    // Check1 and Check2 may still be ticked while greyed. That does no harm, since CopyChartTo
    // copies nothing when `chart` is false.
    const ChartCopyChoice choice{Check4->isChecked(), Check1->isChecked(), Check2->isChecked()};
    switch (CopyChartTo(code, year, choice)) {
    // CopyChartTo reports its own failures through the status checks, so no second message is
    // shown; the dialog stays open for another try.
    case ChartCopyResult::Failed:
        return;
    case ChartCopyResult::Missing:
        core::Refuse(QStringLiteral("Archivi non presenti"));
        return;
    // A started chart closes the dialog after the message, unlike a missing year, which leaves it
    // open for another choice.
    case ChartCopyResult::Refused:
        core::Refuse(QStringLiteral("Operazione non effettuabile"));
        accept();
        return;
    case ChartCopyResult::Copied:
    // Leaving the chart unticked is not an error: the dialog closes just as after a copy.
    case ChartCopyResult::NotAsked:
        accept();
        return;
    }
}

void COPIAPC::Command2Click() { reject(); }

// accept() and reject() both end here, as does closing the dialog with Escape, so the reload need
// not be repeated in each handler. It runs before the base class closes the dialog and returns the
// result.
void COPIAPC::done(int result) {
    ReloadCurrentCompany();
    QDialog::done(result);
}

}  // namespace companies
