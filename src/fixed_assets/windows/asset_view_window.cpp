/*
 * Shows one asset and its plan as read-only values. The user types or picks a description in
 * text17, and either way ShowFixedAsset reads the record, fills the value labels and the grid, and
 * empties text17 again. That emptying is what keeps a pick followed by a loss of focus from
 * reading the asset twice. A failed read changes no label, so the asset shown before stays in
 * view.
 */
#include "fixed_assets/windows/asset_view_window.h"

#include <QLabel>
#include <QLineEdit>

#include "accounts/windows/lookup_field.h"
#include "core/windows/field_focus.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "core/windows/window_runtime.h"
#include "fixed_assets/asset_access.h"
#include "fixed_assets/plan_captions.h"
#include "fixed_assets/windows/plan_grid.h"
#include "fixed_assets/windows/window_place.h"
#include "isam/isam.h"
#include "platform/amounts.h"

namespace fixed_assets {

namespace {

constexpr int kWindowWidth = 11400;
constexpr int kShowReadPosition = 1180;  // the asset to show

// A value label: a sunken box under its caption.
QLabel* MakeValue(QWidget* parent, const char* name, int left, int top, int width,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    // The label starts empty and is filled by ShowFixedAsset. Its background needs autofill, since
    // a QLabel otherwise lets the window's colour through and the Base role would have no effect.
    QLabel* label =
        core::MakeLabel(parent, QString::fromLatin1(name), QString(), left, top, width, 315);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(alignment);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Base);
    return label;
}

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

}  // namespace

VISBENE::VISBENE(QWidget* parent) : QWidget(parent) {
    // Under this rule the focus sent back to a refused description does not count as a new entry
    // into the field.
    new core::FieldFocus(this, core::FieldFocus::RefusedReturn::IsNoEntry);
    setObjectName(QStringLiteral("VISBENE"));
    setWindowTitle(QStringLiteral("Bene ammortizzabile"));
    Label11 =
        core::MakeLabel(this, "Label11", QStringLiteral("Bene ammortizzabile"), 240, 270, 1950);
    text17 = core::MakeTextField(this, "text17", 30, 2280, 240, 4200);

    Label1 = core::MakeLabel(this, "Label1", QStringLiteral("Descrizione"), 240, 720, 1300);
    Label300 = core::MakeLabel(this, "Label300", QString(), 1600, 720, 2900);
    Label2 = core::MakeLabel(this, "Label2", QStringLiteral("Categoria"), 4800, 720, 3100);
    Label3 = core::MakeLabel(this, "Label3", QStringLiteral("Classe"), 8100, 720, 3060);
    Label101 = MakeValue(this, "Label101", 240, 990, 4380);
    Label102 = MakeValue(this, "Label102", 4800, 990, 3120);
    Label103 = MakeValue(this, "Label103", 8100, 990, 3060);

    Label4 = core::MakeLabel(this, "Label4", QStringLiteral("Data"), 240, 1410, 1400);
    Label5 = core::MakeLabel(this, "Label5", QStringLiteral("Documento"), 1800, 1410, 2820);
    Label7 = core::MakeLabel(this, "Label7", QStringLiteral("Importo"), 4800, 1410, 1950);
    Label8 =
        core::MakeLabel(this, "Label8", QStringLiteral("Importo già ammort."), 6900, 1410, 2000);
    Label9 =
        core::MakeLabel(this, "Label9", QStringLiteral("Importo da ammort."), 9060, 1410, 2100);
    Label104 = MakeValue(this, "Label104", 240, 1680, 1400);
    Label105 = MakeValue(this, "Label105", 1800, 1680, 2820);
    Label106 = MakeValue(this, "Label106", 4800, 1680, 1950, kRight);
    Label107 = MakeValue(this, "Label107", 6900, 1680, 2010, kRight);
    Label108 = MakeValue(this, "Label108", 9060, 1680, 2100, kRight);

    Label10 = core::MakeLabel(this, "Label10", QStringLiteral("%"), 240, 2100, 900);
    Label6 = core::MakeLabel(this, "Label6", QStringLiteral("Note"), 4800, 2100, 1500);
    Label109 = MakeValue(this, "Label109", 240, 2370, 900, kRight);
    Label200 = core::MakeLabel(this, "Label200", QString(), 1260, 2385, 3300);
    Label110 = MakeValue(this, "Label110", 4800, 2370, 6360);
    // Label200 and Label300 stay out of this list: they are notices that appear or vanish with the
    // asset, not values in a box.
    for (QLabel* value : {Label101, Label102, Label103, Label104, Label105, Label106, Label107,
                          Label108, Label109, Label110})
        value->setFont(core::FieldFont());

    // The column list is empty because the plan is only shown here; the manual plan window passes
    // the columns that it lets the user fill.
    TDBGrid1 = core::Place(new PlanGrid(this, {}), QStringLiteral("TDBGrid1"), 240, 2880,
                           kWindowWidth - 480, 4200);
    setFixedSize(core::Px(kWindowWidth), core::Px(7320));
    ShowEveryColumn(*this, *TDBGrid1);

    // A pick and a loss of focus both lead to ShowFixedAsset. After a pick has been shown text17
    // is empty, so the later loss of focus returns at once. Escape is given to the field here and
    // to the window as a whole by CloseOnEscape below.
    accounts::InstallLookupField(text17, {.picker = [] { return accounts::PickerKind::ricercab; },
                                          .matchSet = [] { return accounts::MatchSet::None(); },
                                          .afterPick = [this] { ShowFixedAsset(); },
                                          .focusLost = [this] { ShowFixedAsset(); },
                                          .escape = [this] { close(); }});
    formLoad();
    core::CloseOnEscape(this);
}

void VISBENE::formLoad() {
    core::TakeBackground(*this);
    PlaceAtLeftEdge(this, LeftEdge::UpperEighth);
    TDBGrid1->SetPlan(BlankPlan());
    TDBGrid1->SetCaption(PlanCaption(false));
}

// An empty description is no request and leaves the window as it is, which also lets the user
// leave the field freely after an asset was shown. A description that is not found only beeps;
// other failures have already been told by the lookup. Both send the focus back and return before
// any label is touched, so labels and grid never mix two assets.
void VISBENE::ShowFixedAsset() {
    if (text17->text().isEmpty()) return;
    core::FixedAssetRecord asset;
    const int status = LookUpAssetByDescription(text17->text(), kShowReadPosition, asset);
    if (status != isam::kOk) {
        if (status == isam::kNotFound) core::runtime::Beep();  // else told
        core::SendFocusBack(text17);
        return;
    }
    // The flag counts as set only when it is 1. Otherwise the text is set to empty rather than
    // left alone, or the notice of a disposed asset would remain over the next one; Label200 below
    // follows the same rule.
    Label300->setText(asset.disposed == 1 ? QStringLiteral("Bene dismesso") : QString());
    Label101->setText(asset.assetDescription);
    Label102->setText(asset.category);
    Label103->setText(asset.assetClass);
    Label104->setText(asset.purchaseDate);
    Label105->setText(asset.documentRef);
    // The three amounts are held as doubles in the record and pass through Currency before they
    // are formatted. The rate below is a percentage, not money, so it is formatted directly.
    Label106->setText(platform::FormatAmount(platform::Currency::FromDoubleAsShown(asset.cost)));
    Label107->setText(
        platform::FormatAmount(platform::Currency::FromDoubleAsShown(asset.alreadyDepreciated)));
    Label108->setText(
        platform::FormatAmount(platform::Currency::FromDoubleAsShown(asset.amountToDepreciate)));
    Label109->setText(platform::FormatPlainAmount(asset.depreciationRate));
    Label110->setText(asset.notes);
    Label200->setText(asset.firstYearHalving == 1 ? QStringLiteral("Riduzione 50% primo anno")
                                                  : QString());
    // Caption and rows come from the same record and replace the blank plan of formLoad or the
    // plan of the asset shown before.
    TDBGrid1->SetCaption(PlanCaption(asset.manualPlan == 1));
    TDBGrid1->SetPlan(PlanFromRecord(asset));
    // Cleared last, because the lookup above needs the text. The field is then ready for the next
    // description.
    text17->clear();
}

}  // namespace fixed_assets
