/*
 * Lists one side's deadlines from a due date on and lets the user change or delete the selected
 * one. Leaving the from-date runs ListFromDate, and fill puts one line per deadline into List1,
 * with the amount and due date stored beside the text. A click copies these two into Text2 and
 * text3; ChangeDeadline and DeleteDeadline take the id back from the line's text. The side is read
 * from the option buttons at each step, so a click on a side or a new entry into the from-date
 * empties the list.
 */
#include "deadlines/windows/deadline_change_window.h"

#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "core/dates.h"
#include "core/windows/date_field.h"
#include "core/windows/domain_fields.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/screen_tab_order.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "core/windows/window_runtime.h"
#include "deadlines/deadline_change.h"
#include "deadlines/deadline_line.h"
#include "deadlines/windows/deadline_lists.h"
#include "deadlines/windows/refusals.h"
#include "platform/currency.h"
#include "platform/number_edit.h"

namespace deadlines {

namespace {

// Shown until a side is clicked; optionClick then puts one of the two headings below in its place.
constexpr const char* kDesignHeading =
    " N. fatt.         Data fatt.   Cliente                             Importo  Scadenza   Data pag.";
constexpr const char* kCustomerHeading =
    " N. fatt.         Data fatt. Cliente                             Importo  Scadenza   Data pag.";
// "Fornitore" is two letters longer than "Cliente", so two blanks fewer follow it and the amount
// keeps its column.
constexpr const char* kSupplierHeading =
    " N. fatt.         Data fatt. Fornitore                           Importo  Scadenza   Data pag.";

// What a line carries besides its text: the deadline's amount and due date as stored.
constexpr int kAmountRole = Qt::UserRole;
constexpr int kDueDateRole = Qt::UserRole + 1;

}  // namespace

VARSCA::VARSCA(QWidget* parent) : QWidget(parent), focus_(new core::FieldFocus(this)) {
    setObjectName(QStringLiteral("VARSCA"));
    setWindowTitle(QStringLiteral("Variazione scadenzario"));
    setFixedSize(core::Px(14040), core::Px(6900));

    Label1 = core::MakeLabel(this, "Label1", "Dalla scadenza:", 240, 270, 1600);
    // Entered, the from-date takes the year preset; left without a date, today's.
    text1 = core::MakeDateField(this, "text1", 1900, 240,
                                {.yearPreset = core::YearPreset::OnEveryEntry,
                                 .noDateBecomes = core::Today,
                                 .left = [this] { ListFromDate(); }});
    Option1 = core::MakeOption(this, "Option1", "Clienti", 4000, 255, 1400);
    Option3 = core::MakeOption(this, "Option3", "Fornitori", 5500, 255, 1600);
    auto* group = new QButtonGroup(this);
    group->addButton(Option1);
    group->addButton(Option3);
    Option1->setChecked(true);
    Label2 = core::MakeLabel(this, "Label2", "", 300, 760, 13500);
    Label2->setText(ListHeading(kDesignHeading));
    // The heading takes the same font as the list, since their columns are lined up by character
    // position.
    Label2->setFont(core::FieldFont());
    List1 = core::Place(new QListWidget(this), "List1", 240, 1040, 13560, 4800);
    List1->setFont(core::FieldFont());
    // Its lines whole up to the payment date (the id that ends them may lie past the edge).
    core::ShowWholeLines(*List1, DeadlineListLength() + 1 + 10);
    Label3 = core::MakeLabel(this, "Label3", "Importo:", 240, 6090, 1000);
    Text2 = core::Place(new platform::NumberEdit(this), "Text2", 1300, 6060, 2200, 315);
    core::TakeDomain(*Text2, core::Domain::Total);  // a deadline's stored amount
    Text2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The due date stands past the widened amount.
    const int dueLeft = std::max(3800, core::RightOf(*Text2, 300));
    // At its design width the amount ends at 1300 + 2200 = 3500, and the gap of 300 gives the 3800
    // used as the minimum; a wider field pushes the label and the date to the right together.
    Label4 = core::MakeLabel(this, "Label4", "Scadenza:", dueLeft, 6090, 1100);
    text3 = core::MakeDateField(this, "text3", dueLeft + 1150, 6060,
                                {.check = core::DateCheck::Range1900To2099});
    core::InstallEditPopup(Text2);
    const core::OkCancel buttons = core::MakeOkCancel(this, 7000, 10200, 6030, QStringLiteral("command3"));
    command1 = buttons.ok;
    command1->setText(QStringLiteral("&Varia"));
    command3 = buttons.cancel;
    command2 = core::MakeButton(this, "command2", "&Elimina", 8600, 6030);

    setTabOrder(text1, Text2);
    setTabOrder(Text2, text3);
    setTabOrder(text3, command1);
    setTabOrder(command1, command2);
    setTabOrder(command2, command3);
    setTabOrder(command3, Option1);
    setTabOrder(Option1, Option3);
    setTabOrder(Option3, List1);
    // The from-date, the change's fields and buttons, then the choice and the list.
    core::KeepOwnTabOrder(this);

    // clicked comes from the user's click only, not from setChecked, and also when the option was
    // already checked: a second click on the same side empties the list too.
    connect(Option1, &QRadioButton::clicked, this, [this] { optionClick(kCustomerHeading); });
    connect(Option3, &QRadioButton::clicked, this, [this] { optionClick(kSupplierHeading); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1Click(); });
    connect(command1, &QPushButton::clicked, this, [this] { ChangeDeadline(); });
    connect(command2, &QPushButton::clicked, this, [this] { DeleteDeadline(); });
    connect(command3, &QPushButton::clicked, this, [this] { close(); });
    focus_->Watch(text1, [this] { ClearDeadlineChangeFields(); });

    core::GrowToHoldControls(*this);
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    text1->setFocus();
    // The window is not shown yet, so setFocus brings no focus event at this point; the entry step
    // is run by hand.
    text1GotFocus();
    core::CloseOnEscape(this);
}

DeadlineSide VARSCA::side() const {
    return Option1->isChecked() ? DeadlineSide::Customers : DeadlineSide::Suppliers;
}

// The lines of the former side must not stay: side() already gives the new one, and a change or
// deletion would apply an id of one side to the other. The new side is listed when the from-date
// is left again.
void VARSCA::optionClick(const char* heading) {
    Label2->setText(ListHeading(heading));
    ClearDeadlineChangeFields();
}

void VARSCA::ClearDeadlineChangeFields() {
    List1->clear();
    Text2->clear();
    text3->setText(QString());
}

void VARSCA::text1GotFocus() {
    text1->Entered();
    ClearDeadlineChangeFields();
}

void VARSCA::text1LostFocus() { text1->Left(); }

void VARSCA::ListFromDate() {
    QString date = text1->text();
    const bool valid = core::ValidateMaskedDate(date);
    if (Option1->isChecked()) ListCustomerDeadlinesForChange();
    else ListSupplierDeadlinesForChange();
    if (!valid) focus_->SendBack(text1);
}

void VARSCA::ListCustomerDeadlinesForChange() { fill(DeadlineSide::Customers); }
void VARSCA::ListSupplierDeadlinesForChange() { fill(DeadlineSide::Suppliers); }

// Appends to what List1 holds, so the list must be empty before the call: ChangeDeadline clears it
// just before, the from-date clears it on entry.
void VARSCA::fill(DeadlineSide side) {
    const QString fromKey = core::ShortDateToKey(text1->text());
    core::WaitCursor hourglass;
    List1->setUpdatesEnabled(false);
    int added = 0;
    const bool whole = ReadDeadlineList(
        side, fromKey, [&](const Deadline& deadline, bool atKey, const QString& partyName) {
            auto* line = new QListWidgetItem(ChangeLine(side, deadline, partyName));
            // List1Click reads these values back instead of parsing the text of the line.
            line->setData(kAmountRole, deadline.amount);
            line->setData(kDueDateRole, deadline.dueDate);
            List1->addItem(line);
            // True asks for the next deadline. The one at the key is let through uncounted; after
            // it the 1000th line is added, added becomes 1000, 1000 < 1000 is false and the read
            // stops, with 1001 lines in the list.
            return atKey || ++added < kMaxLines;
        });
    if (!whole) List1->clear();  // told: no shorter list to take for the whole
    List1->setUpdatesEnabled(true);
}

// Qt can keep an item current without its being selected, so the current item alone does not prove
// that the user chose a line.
QListWidgetItem* VARSCA::selectedLine() const {
    QListWidgetItem* line = List1->currentItem();
    return line && line->isSelected() ? line : nullptr;
}

void VARSCA::List1Click() {
    const QListWidgetItem* line = selectedLine();
    if (!line) return;
    text3->setText(DateText(line->data(kDueDateRole).toString()));
    Text2->setAmount(platform::Currency::FromDoubleAsShown(line->data(kAmountRole).toDouble()));
}

void VARSCA::ChangeDeadline() {
    const QListWidgetItem* line = selectedLine();
    if (!line) {
        core::runtime::Beep();
        return;
    }
    if (Text2->amount().IsZero()) {
        Refuse(QStringLiteral("Non è stato inserito l'importo"), Text2, focus_);
        return;
    }
    // Asked before the validity check so that an empty date gets its own message; a date that is
    // filled in but refused only gets the focus back.
    if (text3->ShowsNoDate()) {
        Refuse(QStringLiteral("Non è stata inserita la data"), text3, focus_);
        return;
    }
    QString dueDate = text3->text();
    if (!core::ValidateMaskedDate(dueDate)) {
        focus_->SendBack(text3);
        return;
    }
    ChangeDeadlineAmountAndDueDate(side(), IdOfChangeLine(line->text()), Text2->amount().ToDouble(),
                                   core::DateToKey(text3->text()));
    // This deletes the item behind line, so the id had to be read before it. The from-date stays,
    // and fill reads the archive again from it: with a from-date of 1 March, a deadline moved to
    // 15 February is no longer listed.
    ClearDeadlineChangeFields();
    fill(side());
}

void VARSCA::DeleteDeadline() {
    QListWidgetItem* line = selectedLine();
    if (!line) {
        core::runtime::Beep();
        return;
    }
    if (core::ShowMessage(QStringLiteral("Confermare l'operazione?"), core::kStyleQuestionNoDefault, QString()) !=
        core::kAnswerYes)
        return;
    if (!RemoveDeadline(side(), IdOfChangeLine(line->text()))) {
        Refuse(QStringLiteral("L'operazione non è stata effettuata"));
        return;
    }
    List1->setUpdatesEnabled(false);
    // takeItem hands the item over to the caller, who has to delete it. Only this line goes and
    // the archive is not read again, so a list cut at its limit does not gain a further line at
    // the end.
    delete List1->takeItem(List1->row(line));
    List1->setUpdatesEnabled(true);
    Text2->clear();
    text3->setText(QString());
}

}  // namespace deadlines
