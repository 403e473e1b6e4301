/*
 * Lists the movements from a date on and cancels the selected ones. The text of a line is the link
 * back to its movement: SelectedIds cuts the id from the end of the line, and CancelMovements
 * receives the ids. The list is built when the date field is left and again after a cancellation.
 */
#include "bank_cash/windows/movement_cancellation_window.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "bank_cash/movement_lists.h"
#include "bank_cash/movement_operations.h"
#include "core/dates.h"
#include "core/windows/date_field.h"
#include "core/windows/domain_fields.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"

namespace bank_cash {

namespace {

constexpr int kIdLength = 8;

// Accepts exactly eight ASCII digits: "00000123" passes, "1234567" and "0000 123" do not.
bool IsMovementId(const QString& text) {
    if (text.size() != kIdLength) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

}  // namespace

ANNMOVCA::ANNMOVCA(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ANNMOVCA"));
    setWindowTitle(QStringLiteral("Annullamento movimenti cassa"));
    setFixedSize(core::Px(11400), core::Px(6800));
    Label1 = core::MakeLabel(this, "Label1", "Dalla data:", 240, 260, 1200);
    text1 = core::MakeDateField(this, "text1", 1500, 220,
                                {.yearPreset = core::YearPreset::OnEveryEntry,
                                 .noDateBecomes = core::Today,
                                 .left = [this] { FillMovementCancellationList(); }});
    List1 = core::Place(new QListWidget(this), "List1", 240, 1000, 10920, 4900);
    List1->setFont(core::FieldFont());
    // The heading in the list's face, its left where the list's lines begin, so that each
    // caption stands over its column.
    Label11 = core::MakeLabel(this, "Label11", CancellationHeading(), 240, 700, 10900);
    Label11->setFont(core::FieldFont());
    core::ShowWholeLines(*List1, CancellationLineLength());
    // Comes after ShowWholeLines, because the heading is aligned to the list as sized for its
    // lines.
    core::PlaceHeadingOver(*Label11, *List1);
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    command1 = core::MakeButton(this, "command1", "&Elimina", 7900, 6150);
    Command2 = core::MakeCancelButton(this, "Command2", 9600, 6150);
    connect(command1, &QPushButton::clicked, this, &ANNMOVCA::command1Click);
    connect(Command2, &QPushButton::clicked, this, &ANNMOVCA::Command2Click);
    core::GrowToHoldControls(*this);
    core::CentreOnScreen(*this);
    core::TakeBackground(*this);
    text1->setFocus();
}

void ANNMOVCA::FillMovementCancellationList() {
    // Cleared before the date is checked, so that a refused date leaves no old lines to be
    // selected and cancelled.
    List1->clear();
    QString from = text1->text();
    if (!core::ValidateMaskedDate(from)) return;
    core::WaitCursor hourglass;
    List1->addItems(CancellationLines(core::DateToKey(from)));
}

QStringList ANNMOVCA::SelectedIds() const {
    QStringList ids;
    for (int i = 0; i < List1->count(); ++i) {
        const QListWidgetItem* line = List1->item(i);
        if (!line->isSelected()) continue;
        // A selected line that does not end in an id is skipped. A line shorter than 8 characters
        // comes back whole from right() and fails the length test.
        const QString id = line->text().right(kIdLength);
        if (IsMovementId(id)) ids << id;
    }
    return ids;
}

void ANNMOVCA::command1Click() {
    // One question covers the whole selection, and an answer other than yes changes nothing.
    if (core::ShowMessage(QStringLiteral("Cancellare il movimento selezionato?"),
                          core::kStyleQuestionNoDefault,
                          QStringLiteral("Attenzione")) != core::kAnswerYes)
        return;
    CancelMovements(SelectedIds());
    // The lines are made anew from the date and not taken out one by one, so the list does not
    // depend on which cancellations went through.
    FillMovementCancellationList();
}

void ANNMOVCA::Command2Click() { reject(); }

}  // namespace bank_cash
