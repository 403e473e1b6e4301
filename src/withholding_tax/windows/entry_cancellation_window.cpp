/*
 * Lists withholding entries as fixed-column text lines and deletes the one the user picks. Leaving
 * the date field refills the list, and the fill gives each line its entry's id as the tail.
 * Deletion holds no separate table of entries: it cuts the id back out of the selected line's
 * text, so the line layout and the id length must change together. A row leaves the list only
 * after the store reports the entry deleted.
 */
#include "withholding_tax/windows/entry_cancellation_window.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/dates.h"
#include "core/report_columns.h"
#include "core/windows/date_field.h"
#include "core/windows/domain_fields.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "withholding_tax/entry_operations.h"
#include "withholding_tax/entry_reads.h"
#include "withholding_tax/report_text.h"

namespace withholding_tax {

using core::TextColumn;

namespace {

constexpr int kReadPosition = 8854;
constexpr int kIdLength = 8;

// The withheld amount is a stored amount; the design gave its column 13 characters.
constexpr int kDesignWithheldWidth = 13;
// The lines, the heading and the list's visible width must agree on this column, so they follow
// the amount domain instead of a number of their own.
int WithheldWidth() { return core::AmountColumnWidth(core::Domain::Amount); }
// A line's characters up to its amount.
int CancellableEntryLength() { return 10 + 1 + 30 + WithheldWidth(); }

}  // namespace

QString CancellableEntryLine(const EntryLine& line) {
    return core::KeyToDate(line.entry.entryDate) + QLatin1Char(' ') +
           TextColumn(line.supplierName, 30) +
           core::AmountColumnApart(platform::Currency::FromStored(line.entry.withheldAmount),
                                   WithheldWidth()) +
           QString(30, QLatin1Char(' ')) + line.id;
}

ANNRA::ANNRA(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ANNRA"));
    setWindowTitle(QStringLiteral("Annullamento registrazione ritenuta d'acconto"));
    setFixedSize(core::Px(8400), core::Px(5700));
    Label1 = core::MakeLabel(this, "Label1", "Dalla data:", 240, 270, 1200);
    text1 = core::MakeDateField(this, "text1", 1500, 240,
                                {.noDateBecomes = core::Today,
                                 .check = core::DateCheck::OpenYear,
                                 .left = [this] { ListCancellableEntries(); }});
    // The literal is spaced for the 13-character amount column; the name, that width and the
    // domain let it be widened to match the lines.
    Label2 = core::MakeLabel(
        this, "Label2",
        core::WidenedHeading(
            QStringLiteral(" Data       Fornitore                          Ritenuta "),
            {{u"Ritenuta", kDesignWithheldWidth, core::Domain::Amount}}),
        240, 780, 7900);
    Label2->setFont(QFont(QStringLiteral("Courier New"), 9));
    List1 = core::Place(new QListWidget(this), "List1", 240, 1080, 7900, 3660);
    List1->setFont(QFont(QStringLiteral("Courier New"), 9));
    // Its lines whole up to the amount (the id that ends them lies past the edge).
    core::ShowWholeLines(*List1, CancellableEntryLength());
    command1 = core::MakeButton(this, "command1", "&Elimina", 2400, 4980);
    command2 = core::MakeCancelButton(this, "command2", 4300, 4980);
    connect(command1, &QPushButton::clicked, this, &ANNRA::CancelWithholdingEntry);
    connect(command2, &QPushButton::clicked, this, &ANNRA::reject);
    // Comes after every control is made, since it writes to text1 and gives it the focus.
    formLoad();
    core::IgnoreEscape(this);
}

void ANNRA::formLoad() {
    core::TakeBackground(*this);
    core::CentreOnScreen(*this);
    text1->setText(core::gYearStartDate);
    text1->setFocus();
}

void ANNRA::ListCancellableEntries() {
    core::WaitCursor hourglass;
    // The date can be left many times; without this each visit would add its lines to the previous
    // ones.
    List1->clear();
    for (const EntryLine& line : ReadEntries(core::DateToKey(text1->text()), {}, kReadPosition))
        List1->addItem(CancellableEntryLine(line));
}

void ANNRA::CancelWithholdingEntry() {
    QListWidgetItem* selected = List1->currentItem();
    // In Qt an item can be current without being selected, so both are tested before asking.
    if (selected == nullptr || !selected->isSelected()) return;
    if (core::ShowMessage(QStringLiteral("Cancellare la registrazione selezionata?"),
                          core::kStyleQuestionNoDefault,
                          QStringLiteral("Attenzione")) != core::kAnswerYes)
        return;
    // On any other result the row stays. takeItem gives up the list's ownership, so the item has
    // to be deleted here.
    if (CancelEntry(selected->text().right(kIdLength)) == CancelResult::Deleted)
        delete List1->takeItem(List1->row(selected));
    command2->setFocus();
}

}  // namespace withholding_tax
