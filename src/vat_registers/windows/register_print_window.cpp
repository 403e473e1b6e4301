/*
 * Builds and runs one print window for three VAT registers, with a kind entry deciding which rows
 * it shows, its progressive and its model builder. The constructor makes the controls, then
 * connects the tick rules, then has formLoad set the starting values. On OK the print choice calls
 * PrintChosen, which turns the fields into options, builds a model and prints it. Controls that a
 * kind lacks stay null, so shared code tests the pointer or the kind first. progressiveRead_ links
 * ShowProgressive to PrintChosen and holds back a definitive print until the number was read.
 */
#include "vat_registers/windows/register_print_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "core/dates.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/windows/edit_popup.h"
#include "core/windows/message_window.h"
#include "core/windows/print_choice.h"
#include "core/windows/window_controls.h"
#include "platform/number_edit.h"
#include "vat_codes/windows/switched_field.h"
#include "vat_registers/purchase_register.h"
#include "vat_registers/receipts_register.h"
#include "vat_registers/sales_register.h"

namespace vat_registers {

namespace {

// Layout units, not pixels: sizes pass through core::Px before they reach setFixedSize or resize.
constexpr int kWindowWidth = 7920;
constexpr int kWindowHeight = 4260;
constexpr int kBoxesLeft = 3780;
constexpr int kBoxWidth = 3500;
constexpr int kRowHeight = 360;

// Each window keeps a reference to its entry, not a copy, so the entries must outlive the windows.
const RegisterWindowKind kSalesWindow{"STRIV", "Stampa registro iva vendite", &kSalesProgressive,
                                      true, &BuildSalesRegister};
const RegisterWindowKind kPurchaseWindow{"STRIA", "Stampa registro iva acquisti",
                                         &kPurchaseProgressive, false, &BuildPurchaseRegister};
const RegisterWindowKind kReceiptsWindow{"STRIC", "Stampa registro iva corrispettivi", nullptr,
                                         false, &BuildReceiptsRegister};

// A whole-number field of up to `digits` digits in the fixed-width face.
platform::NumberEdit* MakeNumberField(QWidget* parent, const char* name, int digits, int left,
                                      int top, int width) {
    auto* field = core::Place(new platform::NumberEdit(parent), QString::fromLatin1(name), left,
                              top, width, 330);
    field->setFont(core::FieldFont());
    field->setDecimals(0);
    field->setNegativeAllowed(false);
    // The largest number of that many digits: 2 gives 99, 7 gives 9999999.
    field->setMaximum(std::pow(10.0, digits) - 1);
    return field;
}

// Rounds instead of cutting, so a double held just under 42 still gives 42 and not 41.
int WholeNumber(const platform::NumberEdit* field) {
    return static_cast<int>(std::lround(field->value()));
}

}  // namespace

RegisterPrintWindow::RegisterPrintWindow(const RegisterWindowKind& kind, QWidget* parent)
    : QWidget(parent), kind_(kind) {
    setObjectName(QString::fromLatin1(kind.name));
    setWindowTitle(QString::fromUtf8(kind.caption));
    setFixedSize(core::Px(kWindowWidth), core::Px(kWindowHeight));

    auto* months = core::Place(new QGroupBox(QStringLiteral("Mese"), this),
                               QStringLiteral("Frame1"), 240, 120, 3300, 2400);
    auto* monthGroup = new QButtonGroup(this);
    for (int m = 1; m <= 12; ++m) {
        // Two columns of six: month 8 falls in the second column, second row, at left 1720 and top
        // 630.
        mese[m] = core::MakeOption(months, QStringLiteral("mese%1").arg(m), core::gMonthNames[m],
                                   120 + ((m - 1) / 6) * 1600, 300 + ((m - 1) % 6) * 330, 1450);
        monthGroup->addButton(mese[m]);
    }

    int top = 240;
    const auto nextBox = [&](const char* name, const QString& caption) {
        QCheckBox* box =
            core::MakeCheck(this, QString::fromLatin1(name), caption, kBoxesLeft, top, kBoxWidth);
        top += kRowHeight;
        return box;
    };
    // The preview box's row, the box made by the print choice below.
    const auto previewRow = [&] {
        // Keeps a row free and returns its top, since the preview box itself is made only with
        // choice_.
        top += kRowHeight;
        return top - kRowHeight;
    };
    const QString headingCaption = QStringLiteral("Intestazione azienda ");
    int previewTop = 0;
    // With a progressive the rows are definitive 240, preview 600, heading 960; without one,
    // preview 240 and heading 600. Check1 therefore changes meaning with the kind, and shared code
    // must ask headingBox() for the heading.
    if (kind.progressive != nullptr) {
        Check1 = nextBox("Check1", QStringLiteral("Stampa definitiva"));
        previewTop = previewRow();
        Check3 = nextBox("Check3", headingCaption);
    } else {
        previewTop = previewRow();
        Check1 = nextBox("Check1", headingCaption);
    }
    // Placed before nextBox moves top on, so the field shares the row of Check4.
    text10 = MakeNumberField(this, "text10", 7, kBoxesLeft + 2880, top - 30, 1000);
    Check4 = nextBox("Check4", QStringLiteral("Numerazione fogli dal n.:"));
    // Narrower than the other boxes, to end before text10, which starts 2880 from the same left
    // edge.
    Check4->resize(core::Px(2820), Check4->height());
    Check5 = nextBox("Check5", QString());
    if (kind.invoiceNumberWithYear) {
        Check9 = nextBox("Check9", QStringLiteral("Stampa numero fattura/anno"));
    }

    Label40 = core::MakeLabel(this, QStringLiteral("Label40"),
                              QStringLiteral("Salto righe iniziali:"), 240, 2700, 2000);
    text40 = MakeNumberField(this, "text40", 2, 2300, 2670, 600);
    // Without a progressive these pointers stay null: ShowProgressive returns before using them
    // and Options tests text2.
    if (kind.progressive != nullptr) {
        Label3 = core::MakeLabel(this, QStringLiteral("Label3"),
                                 QStringLiteral("Numero progressivo:"), kBoxesLeft, 2700, 2000);
        text2 = MakeNumberField(this, "text2", 5, kBoxesLeft + 2100, 2670, 1000);
        Label1 = core::MakeLabel(this, QStringLiteral("Label1"),
                                 QStringLiteral("Ultimo mese stampato:"), 240, 3120, 2400);
        Label2 = core::MakeLabel(this, QStringLiteral("Label2"), QString(), 2700, 3120, 1800);
        core::InstallEditPopup(text2);
    }
    core::InstallEditPopup(text10);

    // Tab, as they read: the months and the definitive box, the preview box, then the boxes
    // and fields below, the first page number after its box.
    std::vector<core::ChoicePart> parts{core::ChoicePreview{
        .left = kBoxesLeft, .top = previewTop, .name = "Check2", .width = kBoxWidth}};
    for (QWidget* control : std::initializer_list<QWidget*>{headingBox(), Check4, text10, Check5,
                                                            Check9, text40, text2})
        if (control) parts.emplace_back(control);
    choice_ = new core::PrintChoice(this, {.parts = std::move(parts),
                                           .buttons = {.okLeft = 2200, .cancelLeft = 4300, .top = 3660},
                                           .print = [this] { PrintChosen(); }});
    // These three belong to the print choice and can be fetched only once it is built.
    Check2 = choice_->preview();
    command1 = choice_->ok();
    Command2 = choice_->cancel();
    // The rules run also when code sets a box.
    connect(headingBox(), &QCheckBox::toggled, this, &RegisterPrintWindow::headingBoxClick);
    connect(Check4, &QCheckBox::toggled, this, &RegisterPrintWindow::Check4Click);
    // Comes last because it fills the controls made above and relies on the connected rules when
    // it ticks the heading box.
    formLoad();
}

QCheckBox* RegisterPrintWindow::headingBox() const {
    return kind_.progressive != nullptr ? Check3 : Check1;
}

void RegisterPrintWindow::formLoad() {
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    ShowProgressive();
    mese[core::runtime::Now().date().month()]->setChecked(true);
    Check5->setText(QStringLiteral("Stampa: ") + core::gYear + QStringLiteral("/numero"));
    headingBox()->setChecked(true);
    text10->setValue(0);
    text40->setValue(0);
    // Nothing in formLoad toggles Check4, so Check4Click does not run and the unnumbered state is
    // set by hand here and below.
    vat_codes::SwitchField(text10, false);
    // The year before the sheet number only with the sheets numbered: off and disabled until
    // "Numerazione fogli dal n.:" is ticked, in every register.
    Check5->setChecked(false);
    Check5->setEnabled(false);
}

void RegisterPrintWindow::ShowProgressive() {
    if (kind_.progressive == nullptr) return;
    const std::optional<RegisterProgressive> progressive =
        ReadRegisterProgressive(*kind_.progressive);
    // PrintChosen reads this flag to decide whether a definitive print may go on.
    progressiveRead_ = progressive.has_value();
    if (!progressive) {  // told
        Label2->clear();
        text2->clear();
        return;
    }
    // Blank or non-numeric text converts to 0, which the range test turns into an empty label
    // instead of a wrong index.
    const int month = progressive->lastMonthPrinted.trimmed().toInt();
    Label2->setText(month >= 1 && month <= 12 ? core::gMonthNames[month] : QString());
    // Proposes the number after the last one stored: 41 stored shows 42.
    text2->setValue(progressive->lastNumber + 1);
}

void RegisterPrintWindow::headingBoxClick() {
    if (headingBox()->isChecked()) {
        Check4->setEnabled(true);
    } else {
        // Unticking a ticked Check4 fires Check4Click, which also switches off text10 and unticks
        // Check5, so no numbering option outlives the heading.
        Check4->setChecked(false);
        Check4->setEnabled(false);
    }
}

void RegisterPrintWindow::Check4Click() {
    const bool numbered = Check4->isChecked();
    vat_codes::SwitchField(text10, numbered);
    if (!numbered) Check5->setChecked(false);
    Check5->setEnabled(numbered);
}

RegisterPrintOptions RegisterPrintWindow::Options() const {
    RegisterPrintOptions options;
    for (int m = 1; m <= 12; ++m) {
        // The button group allows one ticked month, so at most one pass of the loop sets it.
        if (mese[m]->isChecked()) options.month = m;
    }
    // The kind is tested first because in the receipts window Check1 is the heading box, and
    // ticking it must not ask for a definitive print.
    options.definitive = kind_.progressive != nullptr && Check1->isChecked();
    options.preview = Check2->isChecked();
    options.companyHeading = headingBox()->isChecked();
    options.pageNumbering = Check4->isChecked();
    options.firstPageNumber = WholeNumber(text10);
    options.yearSlashPageNumber = Check5->isChecked();
    options.invoiceNumberWithYear = Check9 != nullptr && Check9->isChecked();
    options.skipLines = WholeNumber(text40);
    if (text2 != nullptr) options.firstSequenceNumber = WholeNumber(text2);
    return options;
}

void RegisterPrintWindow::command1Click() { choice_->Confirm(); }

void RegisterPrintWindow::PrintChosen() {
    const RegisterPrintOptions options = Options();
    if (options.definitive && !progressiveRead_) {
        // The options were taken before this reread, so they still hold the old sequence number.
        // Returning lets the user see the new one and press OK again.
        ShowProgressive();
        return;
    }
    if (options.FirstPageNumberMissing()) {
        core::Refuse(QStringLiteral("Il numero di pagina iniziale non può essere zero"));
        text10->setFocus();
        return;
    }
    RegisterPrintModel model;
    {
        // The block ends the wait cursor before PrintRegister starts.
        core::WaitCursor hourglass;
        model = kind_.build(options);
    }
    // For receipts the progressive passed is null, and Options never marks their print definitive.
    lastStore_ = PrintRegister(model, options, kind_.progressive);
    // A definitive print that was stored moves the register on: the next one continues its
    // numbering from what was stored, as the window's next opening would show.
    if (lastStore_ == DefinitiveStore::Stored) ShowProgressive();
}

void RegisterPrintWindow::Command2Click() { choice_->Cancel(); }

STRIV::STRIV(QWidget* parent) : RegisterPrintWindow(kSalesWindow, parent) {}
STRIA::STRIA(QWidget* parent) : RegisterPrintWindow(kPurchaseWindow, parent) {}
STRIC::STRIC(QWidget* parent) : RegisterPrintWindow(kReceiptsWindow, parent) {}

}  // namespace vat_registers
