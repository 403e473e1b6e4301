/*
 * Shows the chart's parties of one type that can be phoned, in a tree with one line each.
 * AddressBookRows scans the chart and returns plain rows without touching a widget;
 * FillAddressBook takes the type from the option buttons and turns the rows into items. The
 * constructor creates the widgets first, then sets the columns and fills the tree. Each later
 * click on an option reads the chart again, so no rows are cached.
 */
#include "party_prints/windows/address_book_window.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QRadioButton>
#include <QTreeWidget>

#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "party_prints/chart_scan.h"

namespace party_prints {

namespace {

// Status-check position of the chart's reads.
constexpr int kChartScanPosition = 1702;

struct Column {
    const char* heading;
    int width;  // pixels
};
// FillAddressBook builds its cells by position, so a change of order here must be made there too.
constexpr Column kColumns[] = {{"Nominativo", 240}, {"Tel.", 130},     {"Cell.", 130},
                               {"Città", 210},      {"Indirizzo", 210}, {"Fax", 130}};

}  // namespace

std::vector<AddressBookRow> AddressBookRows(const QString& entryType) {
    std::vector<AddressBookRow> rows;
    ScanPartiesInSnapshot(entryType, kChartScanPosition,
                      [&](const QString&, const core::ChartEntryRecord& entry) {
                          // Returning true skips this party and goes on with the scan; false would
                          // end the list here.
                          if (entry.phone.isEmpty() && entry.mobile.isEmpty()) return true;
                          rows.push_back({entry.description, entry.phone, entry.mobile, entry.town,
                                          entry.address, entry.fax});
                          return true;
                      });
    return rows;
}

RUBRICA::RUBRICA(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RUBRICA"));
    setWindowTitle(QStringLiteral("Rubrica"));
    setFixedSize(core::Px(16800), core::Px(7200));
    Option1 = core::MakeOption(this, "Option1", "Clienti", 240, 180, 1800);
    Option2 = core::MakeOption(this, "Option2", "Fornitori", 2160, 180, 1800);
    auto* group = new QButtonGroup(this);
    group->addButton(Option1);
    group->addButton(Option2);
    // Checking by code does not emit clicked, so the first fill needs its own call at the end of
    // the constructor.
    Option1->setChecked(true);
    XPLV1 = core::Place(new QTreeWidget(this), "XPLV1", 240, 600, 16320, 6360);
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(9);
    XPLV1->setFont(font);
    XPLV1->setRootIsDecorated(false);
    XPLV1->setUniformRowHeights(true);
    // The rows arrive in name order and must stay as inserted.
    XPLV1->setSortingEnabled(false);
    XPLV1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    XPLV1->setSelectionBehavior(QAbstractItemView::SelectRows);
    XPLV1->header()->setSectionsMovable(false);
    XPLV1->setContextMenuPolicy(Qt::NoContextMenu);
    connect(Option1, &QRadioButton::clicked, this, &RUBRICA::FillAddressBook);
    connect(Option2, &QRadioButton::clicked, this, &RUBRICA::FillAddressBook);
    core::CloseOnEscape(this);
    core::TakeBackground(*this);
    core::PlaceInUpperEighth(*this);
    BuildAddressBookColumns();
    FillAddressBook();
}

void RUBRICA::BuildAddressBookColumns() {
    XPLV1->setUpdatesEnabled(false);
    XPLV1->clear();
    XPLV1->setColumnCount(static_cast<int>(std::size(kColumns)));
    QStringList headings;
    for (const Column& column : kColumns) headings << QString::fromUtf8(column.heading);
    XPLV1->setHeaderLabels(headings);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        XPLV1->setColumnWidth(i, kColumns[i].width);
    XPLV1->setUpdatesEnabled(true);
}

void RUBRICA::FillAddressBook() {
    core::WaitCursor hourglass;
    // With updates off from the clearing to the last row, the tree repaints once instead of
    // showing itself empty or half filled.
    XPLV1->setUpdatesEnabled(false);
    XPLV1->clear();
    const QString type = Option1->isChecked() ? QStringLiteral("c") : QStringLiteral("f");
    for (const AddressBookRow& row : AddressBookRows(type)) {
        // The tree takes ownership of the item, and the clear() of the next fill deletes it.
        XPLV1->addTopLevelItem(new QTreeWidgetItem(
            QStringList{row.name, row.phone, row.mobile, row.town, row.address, row.fax}));
    }
    XPLV1->setUpdatesEnabled(true);
}

}  // namespace party_prints
