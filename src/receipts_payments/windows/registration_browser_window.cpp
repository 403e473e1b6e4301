/*
 * Builds two windows over the same registration list and decides which revision window a chosen
 * line opens. In ANN the date field's leave step reads the list into items_ and shows it in List1,
 * so one row index serves both; a change of register only empties them. Opening a line goes from
 * that index to its item, may read the register for one more marker, picks a window name, shows it
 * modally and reads the list again. VISREG keeps no items and reads the whole register at each
 * click on an option.
 */
#include "receipts_payments/windows/registration_browser_window.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/dates.h"
#include "core/store/open_archives.h"
#include "core/store/vat_registers.h"
#include "core/windows/date_field.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_look.h"
#include "core/windows/window_runtime.h"
#include "documents/document_member.h"
#include "documents/registration_to_revise.h"
#include "main_window/window_registry.h"
#include "receipts_payments/windows/outside_vat_window.h"

namespace receipts_payments {

namespace {

// Status-check position of the read of the registration chosen.
constexpr int kRegistrationReadPosition = 24050;

// A fixed-pitch font, because the list lines and headings are aligned by counting characters: both
// must use it or the captions drift off their columns.
const QFont& ListFont() {
    static const QFont font(QStringLiteral("Courier New"), 9);
    return font;
}

struct Options {
    QRadioButton* purchases;
    QRadioButton* sales;
    QRadioButton* receipts;
};

Options MakeRegisterOptions(QWidget* parent, int top) {
    Options options{core::MakeOption(parent, "Option1", "Acquisti", 240, top, 1500),
                    core::MakeOption(parent, "Option2", "Vendite", 1900, top, 1500),
                    core::MakeOption(parent, "Option3", "Corrispettivi", 3560, top, 1900)};
    // The group makes the three exclusive among themselves and belongs to the window, so nothing
    // has to delete it.
    auto* group = new QButtonGroup(parent);
    for (QRadioButton* option : {options.purchases, options.sales, options.receipts})
        group->addButton(option);
    return options;
}

QListWidget* MakeList(QWidget* parent, int top, int height) {
    auto* list = core::Place(new QListWidget(parent), "List1", 120, top, 14400, height);
    list->setFont(ListFont());
    return list;
}

QLabel* MakeHeading(QWidget* parent, int top) {
    QLabel* heading = core::MakeLabel(parent, "Label2", OpeningHeading(), 150, top, 14400);
    heading->setFont(ListFont());
    return heading;
}

}  // namespace

// The order of the tests matters: an amount outside VAT wins over the register, so a receipts line
// with outsideVat 50 gives mcyy2, and the same line with 0 gives mcco2. Receipts never reach the
// last call, which is why anything but Purchases can be mapped to Sales there.
QString RevisionWindowFor(VatRegister vatRegister, double taxable, double outsideVat,
                          double withoutLineAccounts) {
    if (outsideVat != 0) return QStringLiteral("mcyy2");
    if (vatRegister == VatRegister::Receipts) return QStringLiteral("mcco2");
    return documents::ChooseRevisionWindow(vatRegister == VatRegister::Purchases
                                               ? documents::VatRegister::Purchases
                                               : documents::VatRegister::Sales,
                                           withoutLineAccounts, taxable);
}

ANN::ANN(QWidget* parent) : QDialog(parent), focus_(new core::FieldFocus(this)) {
    setObjectName(QStringLiteral("ANN"));
    setWindowTitle(QStringLiteral("Revisione/annullamento registrazioni"));
    setFixedSize(core::Px(14700), core::Px(7200));
    const Options options = MakeRegisterOptions(this, 200);
    Option1 = options.purchases;
    Option2 = options.sales;
    Option3 = options.receipts;
    Option1->setChecked(true);
    Label1 = core::MakeLabel(this, "Label1", "Dalla data registraz.:", 6000, 230, 2200);
    // Left without a date it lists from today; a date outside the open year lists nothing.
    text1 = core::MakeDateField(this, "text1", 8300, 200,
                                {.yearPresetIsNoDate = false,
                                 .noDateBecomes = core::Today,
                                 .check = core::DateCheck::OpenYear,
                                 .left = [this] { FillRegistrationList(); }});
    Label2 = MakeHeading(this, 750);
    List1 = MakeList(this, 1000, 5300);
    command1 = core::MakeButton(this, "command1", "&Varia", 10900, 6500);
    command2 = core::MakeCancelButton(this, "command2", 12700, 6500);


    // clicked answers the user only, so the setChecked above does not run OptionClick, and one
    // choice runs it once, where toggled would also report the option switched off.
    for (QRadioButton* option : {Option1, Option2, Option3})
        connect(option, &QRadioButton::clicked, this, [this] { OptionClick(); });
    focus_->Watch(text1, [this] {
        List1->clear();
        items_.clear();
    });
    connect(command1, &QPushButton::clicked, this, [this] { command1Click(); });
    connect(command2, &QPushButton::clicked, this, &QDialog::reject);

    core::CentreOnScreen(*this);
    core::TakeBackground(*this);
    text1->setText(core::gToday);
    Option1->setFocus();
}

VatRegister ANN::chosenRegister() const {
    if (Option2->isChecked()) return VatRegister::Sales;
    if (Option3->isChecked()) return VatRegister::Receipts;
    return VatRegister::Purchases;
}

// Lines of the old register must not stay under the new heading, nor be opened as if they belonged
// to the register now chosen. The list stays empty until the date field is left again.
void ANN::OptionClick() {
    List1->clear();
    items_.clear();
    Label2->setText(RegistrationHeading(chosenRegister(), ListMember::Revision));
}

void ANN::FillRegistrationList() {
    items_ = ReadRegistrationList(chosenRegister(), core::DateToKey(text1->text()),
                                  ListMember::Revision);
    ShowRegistrationList(List1, items_);
}

void ANN::command1Click() {
    const int row = List1->currentRow();
    // currentRow is -1 when no line is chosen, and toLongLong gives 0 for a number that is empty
    // or not numeric, so such lines beep as well.
    if (row < 0 || row >= static_cast<int>(items_.size()) || items_[row].number.toLongLong() == 0) {
        core::runtime::Beep();
        return;
    }
    const RegistrationItem item = items_[row];
    const VatRegister vatRegister = chosenRegister();
    double withoutLineAccounts = 0;
    // The marker counts only for a purchase or sale with nothing outside VAT; in the other cases
    // RevisionWindowFor answers before it looks at it, so the read is spared and 0 passed. The
    // block also ends the life of the opened archive before the modal window is shown.
    if (item.outsideVat == 0 && vatRegister != VatRegister::Receipts) {
        const core::store::OpenArchives open({core::store::RegisterArchive(vatRegister)});
        if (!open.opened()) return;  // told by the open
        const core::store::RegistrationLines registration =
            core::store::LinesOfRegistration(vatRegister, item.number);
        // A registration that could not be read is told, never taken for one gone.
        if (core::store::ReportIfFailed(registration, core::store::RegisterNumber(vatRegister),
                                        kRegistrationReadPosition))
            return;
        if (registration.lines.empty()) {
            // The registration went meanwhile.
            core::runtime::Beep();
            FillRegistrationList();
            return;
        }
        withoutLineAccounts = registration.lines.front().withoutLineAccounts;
        // A marker other than 0 and 1 names no window: nothing opens, the list stays.
        if (withoutLineAccounts != 0 && withoutLineAccounts != 1.0) return;
    }
    const QString window =
        RevisionWindowFor(vatRegister, item.taxable, item.outsideVat, withoutLineAccounts);
    // The revision window gets the registration (and mcyy2 its register) as its argument.
    if (window == QLatin1String("mcyy2"))
        main_window::ShowModal(window, OutsideVatToRevise{vatRegister, item.number});
    else if (!window.isEmpty())
        main_window::ShowModal(window, documents::RegistrationToRevise{item.number});
    // Runs however the window closed, so a registration saved under a new number or cancelled is
    // listed as it now stands.
    FillRegistrationList();
}

// No option starts ticked: the list stays empty under the opening heading until the first click.
VISREG::VISREG(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VISREG"));
    setWindowTitle(QStringLiteral("Visualizzazione registrazioni"));
    setFixedSize(core::Px(14700), core::Px(6600));
    const Options options = MakeRegisterOptions(this, 200);
    Option1 = options.purchases;
    Option2 = options.sales;
    Option3 = options.receipts;
    Label2 = MakeHeading(this, 750);
    List1 = MakeList(this, 1000, 5300);
    connect(Option1, &QRadioButton::clicked, this,
            [this] { FillRegistrationList(VatRegister::Purchases); });
    connect(Option2, &QRadioButton::clicked, this,
            [this] { FillRegistrationList(VatRegister::Sales); });
    connect(Option3, &QRadioButton::clicked, this,
            [this] { FillRegistrationList(VatRegister::Receipts); });
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
}

void VISREG::FillRegistrationList(VatRegister vatRegister) {
    Label2->setText(RegistrationHeading(vatRegister, ListMember::View));
    // Override cursors stack in Qt, so this call needs the matching restore after the read.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ShowRegistrationList(List1, ReadRegistrationList(vatRegister, QString(), ListMember::View));
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace receipts_payments
