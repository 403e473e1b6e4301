/*
 * Builds the deadline browser and fills its list from a due date. Leaving the date field runs
 * ListFromDate, which picks the customers' or suppliers' list by the chosen option and goes
 * through fill to ReadDeadlineList. Choosing an option lists nothing: it changes the heading and
 * empties the date and the list, so the next list comes when the date is left again.
 */
#include "deadlines/windows/deadline_browser_window.h"

#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include "core/dates.h"
#include "core/windows/date_field.h"
#include "core/windows/domain_fields.h"
#include "core/windows/field_focus.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "deadlines/deadline_line.h"
#include "deadlines/windows/deadline_lists.h"

namespace deadlines {

namespace {

// Stands over the list until the first click on an option; from then on one of the two headings
// below replaces it.
constexpr const char* kDesignHeading =
    " N. fatt.         Data fatt.   Cliente                             Importo  Scadenza  ";
// Serves both customer options; the supplier heading differs only in the name of the party column.
constexpr const char* kCustomerHeading =
    "N. fatt.         Data fatt. Cliente                             Importo  Scadenza  ";
constexpr const char* kSupplierHeading =
    "N. fatt.         Data fatt. Fornitore                           Importo  Scadenza  ";

}  // namespace

VISSCA::VISSCA(QWidget* parent) : QWidget(parent), focus_(new core::FieldFocus(this)) {
    setObjectName(QStringLiteral("VISSCA"));
    setWindowTitle(QStringLiteral("Scadenzario"));
    setFixedSize(core::Px(11640), core::Px(7080));

    Option1 = core::MakeOption(this, "Option1", "Clienti rimesse dirette", 240, 200, 3100);
    Option2 = core::MakeOption(this, "Option2", "Clienti ricevute bancarie", 3500, 200, 3300);
    Option3 = core::MakeOption(this, "Option3", "Fornitori", 7000, 200, 1800);
    auto* group = new QButtonGroup(this);
    for (QRadioButton* option : {Option1, Option2, Option3}) group->addButton(option);
    Option1->setChecked(true);
    Label1 = core::MakeLabel(this, "Label1", "Dalla scadenza:", 240, 680, 1600);
    // Entered, the from-date takes the year preset; left without a date, today's.
    text1 = core::MakeDateField(this, "text1", 1900, 650,
                                {.yearPreset = core::YearPreset::OnEveryEntry,
                                 .noDateBecomes = core::Today,
                                 .left = [this] { ListFromDate(); }});
    Label2 = core::MakeLabel(this, "Label2", "", 300, 1150, 11100);
    Label2->setText(ListHeading(kDesignHeading));
    Label2->setFont(core::FieldFont());
    List1 = core::Place(new QListWidget(this), "List1", 240, 1440, 11160, 5400);
    List1->setFont(core::FieldFont());
    // Its lines whole, a supplier's with the blank and the two letters of its kind.
    core::ShowWholeLines(*List1, DeadlineListLength() + 3);
    core::GrowToHoldControls(*this);

    // The clicked signal comes from a click and not from setChecked, so the preset of Option1
    // above does not run this. A click on the option already chosen does, and empties the window
    // again.
    connect(Option1, &QRadioButton::clicked, this, [this] { optionClick(kCustomerHeading); });
    connect(Option2, &QRadioButton::clicked, this, [this] { optionClick(kCustomerHeading); });
    connect(Option3, &QRadioButton::clicked, this, [this] { optionClick(kSupplierHeading); });

    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    core::CloseOnEscape(this);
}

void VISSCA::optionClick(const char* heading) {
    Label2->setText(ListHeading(heading));
    ClearDeadlineBrowser();
}

void VISSCA::ClearDeadlineBrowser() {
    List1->clear();
    text1->setText(QString());
}

void VISSCA::text1GotFocus() { text1->Entered(); }

void VISSCA::text1LostFocus() { text1->Left(); }

void VISSCA::ListFromDate() {
    QString date = text1->text();
    // Works on a local copy of the text; fill reads the field itself again.
    const bool valid = core::ValidateMaskedDate(date);
    List1->clear();
    if (Option1->isChecked()) ListOpenCustomerDeadlines();
    else if (Option2->isChecked()) ListOpenCustomerBankDeadlines();
    else ListOpenSupplierDeadlines();
    // The list is filled from the refused text too; then the field is entered again.
    if (!valid) focus_->SendBack(text1);
}

void VISSCA::ListOpenCustomerDeadlines() { fill(DeadlineSide::Customers, QStringLiteral("rd")); }
void VISSCA::ListOpenCustomerBankDeadlines() { fill(DeadlineSide::Customers, QStringLiteral("rb")); }
// QString() is null, which fill takes as no filter on the kind, so suppliers' deadlines of every
// kind are listed.
void VISSCA::ListOpenSupplierDeadlines() { fill(DeadlineSide::Suppliers, QString()); }

void VISSCA::fill(DeadlineSide side, const QString& kind) {
    const QString fromKey = core::ShortDateToKey(text1->text());
    core::WaitCursor hourglass;
    int added = 0;
    // The callback answers true to read on and false to stop.
    const bool whole = ReadDeadlineList(
        side, fromKey, [&](const Deadline& deadline, bool atKey, const QString& partyName) {
            // Paid deadlines and those of another kind are passed over before the count, so they
            // use up none of the 500 lines.
            if (!deadline.isOpen() || (!kind.isNull() && deadline.kind != kind)) return true;
            List1->addItem(BrowserLine(side, deadline, partyName));
            // A line at the from-date itself returns true before the count is raised. The 500th
            // counted line is already in the list when false ends the reading, so one line at the
            // date and 700 later ones give 501 lines.
            return atKey || ++added < kMaxLines;
        });
    if (!whole) List1->clear();  // told: no shorter list to take for the whole
}

}  // namespace deadlines
