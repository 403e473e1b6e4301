/*
 * Shows a modal list of chart entries or assets from a given name onwards and hands back the one
 * chosen. PickFrom makes a SearchPicker, whose constructor already reads the archive and fills
 * List1; a failed read is kept in readStatus_, and PickFrom then reports it and returns without
 * showing the list. Otherwise the dialog runs until a double click or Enter sets choice_, or
 * Escape empties it. For the chart, Rule decides which entry types are listed and how the reading
 * is bounded.
 */
#include "accounts/windows/search_picker_window.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

#include "accounts/windows/type_ahead.h"
#include "core/archive_status.h"
#include "core/records/company_year_records.h"
#include "core/records/fixed_asset_record.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"

namespace accounts {

namespace {

// The limits leave out the entry of the key itself, which is added before the counting starts: a
// list of counted items can hold 1 + 100 = 101 lines.
constexpr int kItemLimit = 100;   // counted items: ricerca2, ricerca3, ricerca5
constexpr int kReadCount = 101;   // counted reads: ricerca1, ricerca9, ricercab
// Status-check position of the assets' list (the chart's are told at their rule's position).
constexpr int kAssetsReadPosition = 24030;

struct ChartPickerRule {
    const char* name;
    MatchSet wanted;
    bool countedReads;
    // Used for chart reads only: readPosition takes kAssetsReadPosition for ricercab, so the 0 in
    // that rule is not used.
    int bofPosition;
};

ChartPickerRule Rule(PickerKind kind) {
    switch (kind) {
    case PickerKind::ricerca1: return {"ricerca1", MatchSet::Any(), true, 1105};
    case PickerKind::ricerca2: return {"ricerca2", MatchSet::Of({"c"}), false, 1106};
    case PickerKind::ricerca3: return {"ricerca3", MatchSet::Of({"f"}), false, 1107};
    case PickerKind::ricerca5: return {"ricerca5", MatchSet::Of({"cc"}), false, 1109};
    case PickerKind::ricerca9: return {"ricerca9", MatchSet::Of({"m", "cc"}), true, 1105};
    case PickerKind::ricercab: return {"ricercab", MatchSet::Any(), true, 0};
    }
    // Reached only by a value outside the enumeration, which gets the same rule as ricerca1.
    return {"ricerca1", MatchSet::Any(), true, 1105};
}

}  // namespace

QString PickerName(PickerKind kind) { return QString::fromLatin1(Rule(kind).name); }

int SearchPicker::readArchive() const {
    return kind_ == PickerKind::ricercab ? core::kArchiveAssets : core::kArchiveChart;
}

int SearchPicker::readPosition() const {
    return kind_ == PickerKind::ricercab ? kAssetsReadPosition : Rule(kind_).bofPosition;
}

SearchPicker::SearchPicker(PickerKind kind, const QString& key, QWidget* parent)
    : QDialog(parent), kind_(kind), key_(key) {
    setObjectName(PickerName(kind));
    setWindowTitle(QStringLiteral("Ricerca"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(core::FieldFont());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(List1);
    resize(core::Px(5400), core::Px(4800));
    // Keys go to the list while it has the focus, so Enter and Escape are caught there, before the
    // list handles them.
    List1->installEventFilter(this);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1DblClick(); });
    formLoad();
}

void SearchPicker::formLoad() {
    core::TakeBackground(*this);
    if (kind_ == PickerKind::ricercab) fillAssets();
    else fillChart();
    if (List1->count() > 0) List1->setCurrentRow(0);
}

void SearchPicker::addItem(const QString& description) {
    // The list shows the description as stored; the item keeps it for the choice.
    auto* item = new QListWidgetItem(description, List1);
    item->setData(Qt::UserRole, description);
}

void SearchPicker::fillChart() {
    const ChartPickerRule rule = Rule(kind_);
    namespace store = core::store;
    using core::ChartEntryRecord;
    constexpr int kOrder = ChartEntryRecord::kDescriptionIndex;
    core::CheckStatus(core::PositionBeforeFirst(store::Handle(store::Archive::Chart), kOrder),
                      core::kOpRead, core::kArchiveChart, rule.bofPosition);

    // The entry of the key itself, then the entries after it in name order.
    const auto first = store::Find<ChartEntryRecord>(kOrder, key_);
    if (first.failed()) {
        readStatus_ = first.status;
        return;
    }
    if (first && rule.wanted.Matches(first->entryType)) addItem(first.key);
    // The next entry; none past the end or after a read that failed (kept).
    const auto next = [&] {
        auto read = store::Next<ChartEntryRecord>(kOrder);
        if (read.failed()) readStatus_ = read.status;
        return read;
    };
    if (rule.countedReads) {
        // Each read counts, listed or not: if 40 of the 101 entries read match, 40 lines are
        // added.
        for (int i = 0; i < kReadCount; ++i) {
            const auto entry = next();
            if (!entry) break;
            if (rule.wanted.Matches(entry->entryType)) addItem(entry.key);
        }
        return;
    }
    int listed = 0;
    // Only matches count here, so when there are few of them the reading goes on to the end of the
    // chart.
    while (listed < kItemLimit) {
        const auto entry = next();
        if (!entry) break;
        if (!rule.wanted.Matches(entry->entryType)) continue;
        addItem(entry.key);
        ++listed;
    }
}

void SearchPicker::fillAssets() {
    namespace store = core::store;
    using core::FixedAssetRecord;
    const store::OpenArchives open({store::Archive::Assets});
    if (!open.opened()) return;
    constexpr int kOrder = FixedAssetRecord::kDescriptionIndex;
    const auto first = store::Find<FixedAssetRecord>(kOrder, key_);
    if (first.failed()) {
        readStatus_ = first.status;
        return;
    }
    if (first) addItem(first.key);
    for (int i = 0; i < kReadCount; ++i) {
        const auto next = store::Next<FixedAssetRecord>(kOrder);
        // A failed read also ends the loop, so its status is kept before the break. Lines already
        // added stay in List1, but PickFrom will not show them.
        if (next.failed()) readStatus_ = next.status;
        if (!next) break;
        addItem(next.key);
    }
}

void SearchPicker::List1DblClick() {
    const QListWidgetItem* item = List1->currentItem();
    // With an empty list there is no current item: the choice is then empty, though the dialog is
    // accepted.
    choice_ = item ? item->data(Qt::UserRole).toString() : QString();
    accept();
}

void SearchPicker::List1Escape() {
    choice_.clear();
    reject();
}

bool SearchPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            List1DblClick();
            // Returning true ends the key here, so neither the list nor the dialog acts on it a
            // second time.
            return true;
        }
        if (key == Qt::Key_Escape) {
            List1Escape();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// nullopt means the read failed and was told; an empty string means the list was left without a
// choice, so a caller can tell the two apart.
std::optional<QString> PickFrom(PickerKind kind, const QString& key, QWidget* caller) {
    SearchPicker picker(kind, key, caller ? caller->window() : nullptr);
    if (core::store::ReportIfFailed(picker.readStatus(), picker.readArchive(),
                                    picker.readPosition()))
        return std::nullopt;
    core::runtime::ShowModal(picker);
    return picker.choice();
}

QString ShowPicker(PickerKind kind, const QString& key, QWidget* caller) {
    // After a failed read the caller gets its own key back; after Escape, an empty string.
    return PickFrom(kind, key, caller).value_or(key);
}

}  // namespace accounts
