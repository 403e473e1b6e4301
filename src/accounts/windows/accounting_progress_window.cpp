/*
 * Shows the last protocol number and two month names taken from counter records, and lets the
 * number be corrected. Opening fills the window with the number locked; the change button unlocks
 * it and disables itself, and OK reads that disabled state to decide whether to save before
 * closing. What is typed passes an input rule at once but is converted to a whole number only at
 * the save, so an unfinished figure can stand in the field until then.
 */
#include "accounts/windows/accounting_progress_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "accounts/protocol_counter.h"
#include "core/archive_status.h"
#include "core/dates.h"
#include "core/records/company_year_records.h"
#include "core/store/finds.h"
#include "core/windows/edit_popup.h"
#include "core/windows/screen_tab_order.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "platform/text_field.h"

namespace accounts {

// Status-check positions of the reads at opening.
constexpr int kProtocolReadPosition = 1377;
constexpr int kPurchaseMonthReadPosition = 1386;
constexpr int kSalesMonthReadPosition = 1395;

namespace {

// What the protocol number field takes: a figure as typed, an optional minus before digits,
// points and commas.
std::optional<QString> ProtocolNumberText(const QString& text) {
    // The pattern also lets through an empty text, a lone minus or 1,2,3, which are no numbers;
    // WholeNumberOfField turns them into 0.
    static const QRegularExpression kFigure(QStringLiteral("^-?[0-9.,]*$"));
    if (!kFigure.match(text).hasMatch()) return std::nullopt;
    return text;
}

}  // namespace

int WholeNumberOfField(const QString& text) {
    QString number = text.trimmed();
    // A comma marks the Italian form: the points go first, as thousands separators, and only then
    // does the comma become the decimal point, so 1.234,5 turns into 1234.5. Without a comma a
    // point is the decimal sign and 2.5 is read as it stands.
    if (number.contains(QLatin1Char(','))) {
        number.remove(QLatin1Char('.'));
        number.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok) return 0;
    // nearbyint follows the current rounding mode, so the mode is set first; it stays set after
    // the return. 1234.5 then gives 1234.
    std::fesetround(FE_TONEAREST);
    // A figure beyond the 32-bit count keeps to its nearest end, where the save refuses it.
    const double whole = std::nearbyint(value);
    // The range is tested while the value is still a double, because converting an out-of-range
    // double to int is undefined. The negated comparison also catches a NaN, which gives the low
    // end.
    if (!(whole < static_cast<double>(std::numeric_limits<std::int32_t>::max())))
        return value > 0 ? std::numeric_limits<std::int32_t>::max()
                         : std::numeric_limits<std::int32_t>::min();
    if (whole < static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<int>(whole);
}

PROGRES::PROGRES(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PROGRES"));
    setWindowTitle(QStringLiteral("Progressivi contabili"));
    setFixedSize(core::Px(8700), core::Px(2200));
    Label1 = core::MakeLabel(this, "Label1",
                             "  N.protoc.         Iva acquisti                Iva vendite       ",
                             120, 240, 8400);
    Label1->setFont(core::FieldFont());
    nprot = core::MakeTextField(this, core::ElementName("nprot", 1), 11, 240, 600, 1300);
    platform::TakeByRule(nprot, ProtocolNumberText);
    ria = core::MakeLabel(this, core::ElementName("ria", 1), QString(), 2400, 630, 2400);
    riv = core::MakeLabel(this, core::ElementName("riv", 1), QString(), 5760, 630, 2400);
    command1 = core::MakeButton(this, "command1", "&Variazione", 2400, 1300);
    command2 = core::MakeButton(this, "command2", "OK", 4800, 1300);
    // "OK" first, so that it has the focus when the window opens.
    core::SetTabOrder({command2, command1, nprot});
    core::KeepOwnTabOrder(this);
    core::InstallEditPopup(nprot);
    connect(command1, &QPushButton::clicked, this, &PROGRES::command1Click);
    connect(command2, &QPushButton::clicked, this, &PROGRES::command2Click);
    formLoad();
}

// A missing counter or a number outside the month table gives an empty text. Counter text that is
// no number converts to 0 and so takes the table's entry 0.
QString PROGRES::readMonthName(const char* counter, int position) {
    const auto found = core::store::FindId<core::CounterRecord>(QString::fromLatin1(counter));
    core::CheckStatus(found.status, core::kOpRead, core::kArchiveCounters, position);
    if (!found) return QString();
    const int month = found->counterText.trimmed().toInt();
    return month >= 0 && month < static_cast<int>(core::gMonthNames.size())
               ? core::gMonthNames[month]
               : QString();
}

void PROGRES::formLoad() {
    core::TakeBackground(*this);
    nprot->setReadOnly(true);
    QPalette grey = nprot->palette();
    grey.setColor(QPalette::Base, QColor(224, 224, 224));
    nprot->setPalette(grey);

    const auto protocol = core::store::FindId<core::CounterRecord>(kProtocolCounter);
    core::CheckStatus(protocol.status, core::kOpRead, core::kArchiveCounters,
                      kProtocolReadPosition);
    if (protocol) nprot->setText(QString::number(protocol->counterValue));
    ria->setText(readMonthName("regia1", kPurchaseMonthReadPosition));
    riv->setText(readMonthName("regiv1", kSalesMonthReadPosition));
    command2->setFocus();
}

void PROGRES::command1Click() {
    nprot->setReadOnly(false);
    // An empty palette drops the grey set in formLoad, so the field looks editable again.
    nprot->setPalette(QPalette());
    // The disabled button is the only record that the number is unlocked. command2Click tests it,
    // so enabling the button again without locking the field would make OK close without saving.
    command1->setEnabled(false);
    command2->setFocus();
}

void PROGRES::command2Click() {
    // Unlocked: the number typed is stored; on a failure the window stays with it.
    if (!command1->isEnabled() && !ChangeLastProtocol(WholeNumberOfField(nprot->text()))) return;
    close();
}

}  // namespace accounts
