/*
 * Builds the three manual entry panels from tables of fields and turns what is typed in them into
 * rows of a transaction list. Each table gives the controls, their places and the rule by which
 * each value becomes part of the row. The constructor makes one control per table line and files
 * it in fields_ under its name; Insert finds the controls again by those names, checks them and
 * appends the row. The order of the lines in a table is therefore the order of the cells, whatever
 * the place on screen.
 */
#include "vat_communication/windows/entry_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cmath>

#include "core/dates.h"
#include "core/windows/date_field.h"
#include "core/windows/domain_fields.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "platform/drop_down_list.h"
#include "platform/masked_edit.h"
#include "platform/number_edit.h"
#include "platform/text_field.h"

namespace vat_communication {

namespace {

constexpr int kRowPitch = 345;
constexpr int kPanelRight = 12600;
const char* const kVariations[] = {"C - Credito", "D - Debito"};
const char* const kDateHint =
    "(Dato obbligatorio. In caso di variazione di più fatture relative allo stesso anno ovvero "
    "quando nella nota non è presente il numero di fattura, inserire nel campo il valore "
    "'31/12/AAAA'";
const char* const kOptionalHint = "(Non obbligatorio)";

using K = FieldKind;
using R = CellRule;

std::vector<const char*> Modes() {
    return {"1 - Importo non frazionato", "2 - Importo frazionato", "3 - Corrispettivi periodici"};
}

// The ten fields of a non-resident party, the same in the non-residents' panel and in their
// notes' panel, named in order by `names`.
std::vector<PanelField> NonResidentParty(const std::array<const char*, 10>& names) {
    // The last two numbers are column and row. The party takes rows 0 to 3 on the left and 0 to 5
    // on the right, so a panel's own fields must start at row 4 on the left and row 6 on the right
    // or they would overlap.
    return {{names[0], "Ragione sociale:", K::Text, 60, R::N, 0, 0},
            {names[1], "Indirizzo sede legale:", K::Text, 40, R::T, 0, 1},
            {names[2], "Città estera sede legale:", K::Text, 40, R::T, 0, 2},
            {names[3], "Codice stato estero:", K::Text, 3, R::T, 0, 3},
            {names[4], "Cognome:", K::Text, 24, R::T, 1, 0},
            {names[5], "Nome:", K::Text, 20, R::T, 1, 1},
            {names[6], "Data di nascita:", K::Date, 0, R::O, 1, 2},
            {names[7], "Comune o stato estero di nascita:", K::Text, 40, R::T, 1, 3},
            {names[8], "Prov. di nascita:", K::Text, 2, R::T, 1, 4},
            {names[9], "Codice stato estero del domicilio:", K::Text, 3, R::T, 1, 5}};
}

// The party's fields followed by the panel's own.
std::vector<PanelField> Joined(std::vector<PanelField> party, std::vector<PanelField> own) {
    // The party must come first: its cells open the row, and its name, as the front field, gets
    // the focus back after an insertion.
    party.insert(party.end(), own.begin(), own.end());
    return party;
}

int FieldWidth(const PanelField& f) {
    switch (f.kind) {
        case K::Date: return 1300;
        case K::Number:
        case K::Amount: return 1500;
        case K::Choice: return 3000;
        // By length: 2 or 3 characters give 700, 11 or 16 give 2200, 20 and more give 3000.
        case K::Text: return f.maxLength <= 3 ? 700 : f.maxLength <= 16 ? 2200 : 3000;
    }
    return 1500;
}

}  // namespace

// The masked type is tried before QLineEdit because QLineEdit::text() is not virtual, so a text()
// of the derived class would not be reached through the base pointer. A null pointer or another
// kind of widget gives an empty string.
QString FieldText(const QWidget* field) {
    if (const auto* masked = qobject_cast<const platform::MaskedEdit*>(field)) return masked->text();
    if (const auto* line = qobject_cast<const QLineEdit*>(field)) return line->text();
    if (const auto* box = qobject_cast<const QComboBox*>(field)) return box->currentText();
    return QString();
}

// The table is built at the first call and lives until the program ends, so the reference stays
// valid. It yields the name plus 15 cells: nine of the party, then six of its own, with the
// payment mode last although it stands in the right column.
const PanelSpec& NonResidentPanel() {
    static const PanelSpec spec{
        kNonResidents, "Command60",
        Joined(NonResidentParty({"Text601", "Text602", "Text603", "Text604", "Text605", "Text606",
                                 "Text607", "Text608", "Text609", "Text610"}),
               {{"Combo600", "Tipologia dell'operazione:", K::Choice, 0, R::C, 0, 4, nullptr,
                 {"1 - Cessione", "2 - Acquisto"}},
                {"Text611", "Data operazione:", K::Date, 0, R::D, 0, 5},
                {"Text612", "Numero fattura:", K::Number, 15, R::R, 0, 6},
                {"Text613", "Imponibile:", K::Amount, 0, R::A, 0, 7},
                {"Text614", "Imposta", K::Amount, 0, R::A, 0, 8},
                {"Combo601", "Modalità di pagamento:", K::Choice, 0, R::C, 1, 7, nullptr,
                 Modes()}}),
        "Text613", {"Text611"}, "Text607"};
    return spec;
}

// No birth date is named here, so Insert skips that check, while both dates are compulsory. The
// last field sits on row 10 because the hint beside row 8 is two rows high.
const PanelSpec& ResidentNotePanel() {
    static const PanelSpec spec{
        kResidentNotes, "XPButton2013",
        {{"Text700", "Nominativo:", K::Text, 30, R::N, 0, 0,
          "(Non viene inserito nella comunicazione. Ricerca con F5 se registrato)"},
         {"Text701", "Partita IVA:", K::Text, 11, R::T, 0, 1},
         {"Text702", "Codice fiscale:", K::Text, 16, R::T, 0, 2},
         {"Text703", "Data nota variaz.:", K::Date, 0, R::D, 0, 3},
         {"Text704", "Numero nota var.:", K::Text, 16, R::T, 0, 4},
         {"Text705", "Imponibile:", K::Amount, 0, R::A, 0, 5},
         {"Text706", "Imposta", K::Amount, 0, R::A, 0, 6},
         {"Combo700", "Variazione a:", K::Choice, 0, R::C, 0, 7, nullptr,
          {kVariations[0], kVariations[1]}},
         {"Text707", "Data fattura:", K::Date, 0, R::D, 0, 8, kDateHint},
         {"Text708", "Numero fattura:", K::Text, 16, R::T, 0, 10, kOptionalHint}},
        "Text705", {"Text703", "Text707"}};
    return spec;
}

// The variation is the last cell here, index 15, while in the residents' notes it is index 6,
// ahead of the invoice date. Code that reads cells by position must tell the two lists apart.
const PanelSpec& NonResidentNotePanel() {
    static const PanelSpec spec{
        kNonResidentNotes, "XPButton2016",
        Joined(NonResidentParty({"Text801", "Text802", "Text803", "Text804", "Text805", "Text806",
                                 "Text807", "Text808", "Text809", "Text810"}),
               {{"Text811", "Data nota variazione:", K::Date, 0, R::D, 0, 4},
                {"Text812", "Numero nota:", K::Number, 15, R::R, 0, 5},
                {"Text813", "Imponibile:", K::Amount, 0, R::A, 0, 6},
                {"Text814", "Imposta", K::Amount, 0, R::A, 0, 7},
                {"Text815", "Data fattura:", K::Date, 0, R::D, 0, 8, kDateHint},
                {"Text816", "Numero fattura:", K::Text, 16, R::T, 0, 10, kOptionalHint},
                {"Combo800", "Variazione a:", K::Choice, 0, R::C, 1, 6, nullptr,
                 {kVariations[0], kVariations[1]}}}),
        "Text813", {"Text811", "Text815"}, "Text807"};
    return spec;
}

EntryPanel::EntryPanel(const PanelSpec& spec, TransactionList* list, QWidget* parent, int top)
    : QWidget(parent), spec_(spec), list_(list) {
    setObjectName(QStringLiteral("Panel") + QString::fromLatin1(Facts(spec.list).control));
    int bottom = 0;
    for (const PanelField& f : spec.fields) {
        // Left column: label at 120, field at 2970. Right column: label at 6150, field at 9450, so
        // the widest field ends at 12450, inside kPanelRight.
        const int labelLeft = f.column == 0 ? 120 : 6150;
        const int fieldLeft = labelLeft + (f.column == 0 ? 2850 : 3300);
        const int y = f.row * kRowPitch;
        core::MakeLabel(this, QStringLiteral("Label_") + QString::fromLatin1(f.name),
                        QString::fromUtf8(f.label), labelLeft, y + 30, f.column == 0 ? 2800 : 3250);
        QWidget* w = nullptr;
        const QString name = QString::fromLatin1(f.name);
        switch (f.kind) {
            case K::Text:
                w = core::MakeTextField(this, name, f.maxLength, fieldLeft, y, FieldWidth(f));
                break;
            case K::Date: {
                w = core::Place(new core::DateField(this), name, fieldLeft, y, FieldWidth(f), 315);
                break;
            }
            case K::Number: {
                QLineEdit* number = core::MakeTextField(this, name, f.maxLength, fieldLeft, y, FieldWidth(f));
                platform::TakeDigitsOnly(number);
                w = number;
                break;
            }
            case K::Amount: {
                auto* amount = core::Place(new platform::NumberEdit(this), name, fieldLeft, y, FieldWidth(f), 315);
                core::TakeDomain(*amount, core::Domain::WholeEuros);
                w = amount;
                break;
            }
            case K::Choice: {
                auto* box = core::Place(new platform::DropDownList(this), name, fieldLeft, y,
                                        FieldWidth(f), 315);
                for (const char* item : f.items) box->addItem(QString::fromUtf8(item));
                box->setCurrentIndex(0);
                w = box;
                break;
            }
        }
        fields_.insert(name, w);
        if (f.hint) {
            const int hintLeft = fieldLeft + FieldWidth(f) + 120;
            QLabel* hint = core::MakeLabel(this, QStringLiteral("Hint_") + name, QString::fromUtf8(f.hint),
                                           hintLeft, y, kPanelRight - hintLeft, 2 * kRowPitch);
            hint->setWordWrap(true);
            hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        // A maximum is needed because the table is not sorted by row: the last line may stand
        // higher than an earlier one.
        bottom = std::max(bottom, y + kRowPitch);
    }
    // The button ends level with the lowest row. With row 10 as the lowest, bottom is 3795 and the
    // button runs from 3420 to 3795.
    QPushButton* insert = core::MakeButton(this, QString::fromLatin1(spec.button), QStringLiteral("Inserisci"),
                                           kPanelRight - 1500, bottom - kRowPitch - 30, 1455, 375);
    connect(insert, &QPushButton::clicked, this, [this] { Insert(); });
    setGeometry(0, core::Px(top), core::Px(kPanelRight + 120), core::Px(bottom + 120));
}

// Gives null for an unknown name or a control that is not a QLineEdit. Insert uses the result
// unchecked, so every name in the spec must match a line of its table.
QLineEdit* EntryPanel::lineEdit(const QString& name) const {
    return qobject_cast<QLineEdit*>(fields_.value(name));
}

QComboBox* EntryPanel::combo(const QString& name) const {
    return qobject_cast<QComboBox*>(fields_.value(name));
}

// All checks come before the row is built, so a refusal adds nothing and leaves the typed values
// in place. The cast holds only if the spec's taxable field is of kind Amount.
void EntryPanel::Insert() {
    auto amount = [this](const char* name) {
        return static_cast<platform::NumberEdit*>(fields_.value(QString::fromLatin1(name)))->value();
    };
    if (amount(spec_.taxable) == 0) {
        core::ShowMessage(QStringLiteral("Non è stato inserito l'imponibile"), core::kStyleExclamation, QString());
        return;
    }
    auto dateRefused = [this](const char* name) {
        QLineEdit* field = lineEdit(QString::fromLatin1(name));
        // The check works on a local copy, so the field keeps what was typed; a refused date gets
        // the focus.
        QString copy = FieldText(field);
        if (core::ValidateMaskedDate(copy)) return false;
        field->setFocus(Qt::OtherFocusReason);
        return true;
    };
    for (const char* date : spec_.requiredDates)
        if (dateRefused(date)) return;
    // The birth date may be left blank, but once something is typed it must pass the same check as
    // the compulsory dates.
    if (spec_.birthDate) {
        const QString birth = FieldText(lineEdit(QString::fromLatin1(spec_.birthDate)));
        if (birth != core::kNoDate && !birth.isEmpty() &&
            dateRefused(spec_.birthDate))
            return;
    }

    TransactionRow row;
    for (const PanelField& f : spec_.fields) {
        QWidget* w = fields_.value(QString::fromLatin1(f.name));
        const QString text = FieldText(w);
        QString cell;
        switch (f.rule) {
            // The name goes into the row's text, not its cells, hence the continue past the lines
            // that add a cell. An empty name becomes a single space.
            case R::N: row.text = DoubleAmpersands(text.isEmpty() ? QStringLiteral(" ") : text); continue;
            case R::T:
            case R::D:
            case R::C: cell = text; break;
            // An untouched date mask is stored as an empty cell instead of the mask's own text.
            case R::O: cell = text == core::kNoDate ? QString() : text; break;
            case R::R: cell = text.trimmed(); break;
            case R::A:
                // Rounds down to whole units: 12.70 gives "12" and -12.30 gives "-13". The integer
                // type keeps decimals and exponents out of the text.
                cell = QString::number(static_cast<long long>(
                    std::floor(static_cast<platform::NumberEdit*>(w)->value())));
                break;
        }
        row.cells << cell;
        // Alignments run parallel to cells, so one must be added for every cell.
        row.alignments.push_back(f.rule == R::A ? Alignment::Right : Alignment::Left);
    }
    list_->AddRow(std::move(row));

    // Choices keep their selection for the next entry; all other fields are emptied.
    for (const PanelField& f : spec_.fields)
        if (f.kind != K::Choice) lineEdit(QString::fromLatin1(f.name))->clear();
    fields_.value(QString::fromLatin1(spec_.fields.front().name))->setFocus(Qt::OtherFocusReason);
}

}  // namespace vat_communication
