/*
 * One window serves both registering and cancelling a year's depreciation; the action given to the
 * constructor decides the questions asked and is passed on with each request. Year, category and
 * class are read from the fields at every click, so nothing is kept between a preview and the
 * operation. The preview only fills the list, while the operation first needs a valid year and a
 * confirmation.
 */
#include "fixed_assets/windows/yearly_depreciation_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/windows/domain_fields.h"
#include "core/windows/edit_popup.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "fixed_assets/windows/year_field.h"
#include "platform/number_edit.h"

namespace fixed_assets {

YearlyDepreciationWindow::YearlyDepreciationWindow(DepreciationAction action, QWidget* parent)
    : QWidget(parent), action_(action) {
    Label1 = core::MakeLabel(this, "Label1", QStringLiteral("Anno"), 240, 270, 1000);
    text1 = MakeYearField(this, 1440, 240, 900);
    Label2 = core::MakeLabel(this, "Label2", QStringLiteral("Categoria"), 240, 690, 1000);
    text2 = core::MakeTextField(this, "text2", 30, 1440, 660, 4200);
    Label3 = core::MakeLabel(this, "Label3", QStringLiteral("Classe"), 240, 1110, 1000);
    text3 = core::MakeTextField(this, "text3", 30, 1440, 1080, 4200);
    Label4 = core::MakeLabel(this, "Label4", DepreciationListHeading(), 240, 1560, 5400);
    Label4->setFont(core::FieldFont());
    List1 = core::Place(new QListWidget(this), QStringLiteral("List1"), 240, 1860, 5400, 2700);
    List1->setFont(core::FieldFont());
    core::ShowWholeLines(*List1, DepreciationListLength());
    core::PlaceHeadingOver(*Label4, *List1);
    command2 = core::MakeButton(this, "command2", QStringLiteral("&Registra"), 240, 4800);
    command3 = core::MakeButton(this, "command3", QStringLiteral("&Visualizza"), 2212, 4800);
    command1 = core::MakeCancelButton(this, "command1", 4185, 4800);
    setFixedSize(core::Px(5880), core::Px(5520));
    core::GrowToHoldControls(*this);

    core::InstallEditPopups(this);
    connect(command2, &QPushButton::clicked, this, &YearlyDepreciationWindow::command2Click);
    connect(command3, &QPushButton::clicked, this, &YearlyDepreciationWindow::command3Click);
    connect(command1, &QPushButton::clicked, this, &QWidget::close);
}

void YearlyDepreciationWindow::formLoad() {
    core::TakeBackground(*this);
    core::PlaceInUpperEighth(*this);
}

// Category and class go on exactly as typed, untrimmed; only the year has been checked before.
YearSelection YearlyDepreciationWindow::Selection(int year) const {
    return {year, text2->text(), text3->text()};
}

// Registering asks once. Cancelling asks twice, and the second question appears only after a yes
// to the first; any other answer to either stops the operation.
bool YearlyDepreciationWindow::Confirmed() const {
    if (action_ == DepreciationAction::Register)
        return core::ShowMessage(QStringLiteral("Viene effettuato l'ammortamento dei beni per "
                                                "l'anno indicato. Confermare l'operazione?"),
                                 core::kStyleQuestionNoDefault, QString()) == core::kAnswerYes;
    const QString title = QStringLiteral("Attenzione");
    return core::ShowMessage(QStringLiteral("Viene effettuato l'annullamento dell'ammortamento "
                                            "registrato dei beni per l'anno indicato. Confermare "
                                            "l'operazione?"),
                             core::kStyleQuestionNoDefault, title) == core::kAnswerYes &&
           core::ShowMessage(QStringLiteral("Riconfermare l'operazione?"), core::kStyleQuestionNoDefault,
                             title) == core::kAnswerYes;
}

void YearlyDepreciationWindow::command2Click() {
    const std::optional<int> year = CheckedYear(text1);
    // The year is tested first, so no question is asked about a missing or refused year.
    if (!year || !Confirmed()) return;
    // The window closes only when the result is Done; otherwise it stays open with the fields as
    // they were.
    if (ApplyYearlyDepreciation(Selection(*year), action_) == MarkResult::Done) close();
}

void YearlyDepreciationWindow::command3Click() {
    // Cleared before the year is checked, so a refused or empty year leaves an empty list and not
    // the lines of an earlier one.
    List1->clear();
    const std::optional<int> year = CheckedYear(text1);
    if (!year) return;
    List1->addItems(DepreciationListLines(Selection(*year), action_));
}

// formLoad is called here, after the base constructor has built and sized the controls, and once
// the name and title are set.
AMMBENE::AMMBENE(QWidget* parent) : YearlyDepreciationWindow(DepreciationAction::Register, parent) {
    setObjectName(QStringLiteral("AMMBENE"));
    setWindowTitle(QStringLiteral("Ammortamento beni ammortizzabili"));
    formLoad();
}

// The same window with the Cancel action, which brings the double confirmation.
ANNAMM::ANNAMM(QWidget* parent) : YearlyDepreciationWindow(DepreciationAction::Cancel, parent) {
    setObjectName(QStringLiteral("ANNAMM"));
    setWindowTitle(QStringLiteral("Annullamento ammortamento beni ammortizzabili"));
    formLoad();
}

}  // namespace fixed_assets
