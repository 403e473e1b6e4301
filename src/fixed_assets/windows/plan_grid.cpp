/*
 * Shows a depreciation plan in two table views that share one model and one selection model, so
 * they have the same cell cursor and the same rows. The model owns the plan. The delegate opens an
 * editor on a cell and hands the finished text to CommitCell, which has the model store it and
 * then tells the window through afterColUpdate. The window answers with figures of its own by
 * calling SetPlan, which updates the model in place. Column widths start from one table and grow
 * where a figure would not fit.
 */
#include "fixed_assets/windows/plan_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>

#include "core/value_domains.h"
#include "core/windows/domain_fields.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "core/windows/window_look.h"
#include "core/windows/window_runtime.h"
#include "fixed_assets/plan_captions.h"
#include "fixed_assets/plan_cell_rules.h"
#include "platform/amounts.h"
#include "platform/text_field.h"

namespace fixed_assets {

namespace {

constexpr int kCaptionHeight = 20;  // pixels

// In twips, indexed by column number; core::Px turns them into pixels. The first two entries make
// up the fixed left part.
constexpr int kWidths[kPlanColumnCount] = {400,  600, 1500, 870,  975, 854,
                                           1500, 824, 1365, 1500, 4200};

QColor ButtonFace() { return QApplication::palette().color(QPalette::Button); }

// The style "Prospective" of registered rows.
QFont ProspectiveFont() {
    QFont font(QStringLiteral("Courier New"), 10);
    font.setItalic(true);
    font.setBold(false);
    return font;
}

// A number as its cell's editor starts from it: the comma as decimal separator, no
// thousands points, no trailing zeros ("-10", "12,5").
QString NumberEditText(double value) {
    // Four decimals are written first, so a point is present and stops the removal of zeros: 100
    // becomes "100.0000", then "100.", then "100", and keeps its own zeros. 12.5 becomes
    // "12.5000", then "12.5", then "12,5".
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

class PlanCellDelegate : public QStyledItemDelegate {
public:
    explicit PlanCellDelegate(PlanGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        // An unset beforeColEdit refuses nothing. Returning no editor is how the view learns that
        // the cell is not to be edited.
        if (grid_->beforeColEdit && !grid_->beforeColEdit(index.row(), index.column())) {
            core::runtime::Beep();
            return nullptr;
        }
        auto* editor = new platform::TextField(parent);
        editor->setObjectName(QStringLiteral("CellEditor"));
        editor->setFrame(false);
        const int column = index.column();
        if (column == kColumnNote) {
            // The note is free text, so a length limit is enough; it has no figure rule and keeps
            // the default alignment.
            editor->setMaxLength(PlanCellMaxLength(column));
        } else {
            // The rule holds the cell's length: a figure pasted with thousands points is
            // judged as the cell writes it, never cut first.
            editor->SetRule([column](const QString& text) { return PlanCellText(column, text); });
            editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        core::TypeKeypadDecimalAsCommaIn(editor);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // The cast relies on createEditor, which makes a TextField for every cell it opens.
        static_cast<QLineEdit*>(editor)->setText(
            grid_->model()->EditText(index.row(), index.column()));
    }

    void setModelData(QWidget* editor, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        // The text goes through the grid and not through the model passed in: PlanGridModel does
        // not override setData, and only CommitCell runs afterColUpdate.
        grid_->CommitCell(index.row(), index.column(), static_cast<QLineEdit*>(editor)->text());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (index.column() != kColumnRowNumber) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The row number is drawn as a button showing the text.
        QStyleOptionButton button;
        button.rect = option.rect;
        button.text = index.data().toString();
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.palette = option.palette;
        const QWidget* widget = option.widget;
        // An option may come without a widget; the application's style then draws the button.
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
    }

private:
    // Not owned: the grid is the delegate's QObject parent and deletes it.
    PlanGrid* grid_;
};

// The column's width in the view: a column of figures from "Costo" to "Totale" shows whole, on
// its one line, "fuori limite" in the view's font (a registered row, in the prospective style,
// holds what a save stored: within its domains), and an amount column the widest figure of its
// stored field's domain in both (the wider of the two).
int ColumnWidth(const QTableView& view, int column) {
    int width = core::Px(kWidths[column]);
    if (column < kColumnBase || column > kColumnTotalQuota) return width;
    width = std::max(width, core::CellWidthShowing(view.font(),
                                                   QString::fromUtf16(platform::kOutOfRangeText)));
    if (!IsPlanAmountColumn(column)) return width;
    const QString widest = core::WidestShownValue(PlanColumnDomain(column));
    return std::max({width, core::CellWidthShowing(view.font(), widest),
                     core::CellWidthShowing(ProspectiveFont(), widest)});
}

}  // namespace

// The table's width in twips. The column in the view can be wider, because ColumnWidth enlarges
// figure columns to fit their text.
int PlanColumnWidth(int column) { return kWidths[column]; }

// The row number and the note are answered first, as they are not read through Number. The year
// leaves before the range check, so it is written as a whole number and never replaced by the
// notice. Row and column must be valid, since the plan is indexed without a check.
QString PlanCellText(const Plan& plan, int row, int column) {
    const PlanLine& line = plan[row];
    if (column == kColumnRowNumber) return QString::number(row + 1);
    if (column == kColumnNote) return line.note;
    const PlanNumber number = line.Number(column);
    if (!number) return {};
    if (column == kColumnYear) return QString::number(static_cast<int>(*number));
    // A figure beyond its column's domain, and every figure computed from it, is no figure.
    if (CellOutOfRange(line, column)) return QString::fromUtf16(platform::kOutOfRangeText);
    return IsPlanAmountColumn(column)
               ? platform::FormatAmount(platform::Currency::FromDoubleAsShown(*number))
               : platform::FormatPlainAmount(*number);
}

// The model starts on BlankPlan, the same plan that SetPlan puts in place of an empty one.
PlanGridModel::PlanGridModel(QObject* parent) : QAbstractTableModel(parent), plan_(BlankPlan()) {}

// The new plan is copied before anything changes, so a caller may pass a reference to the model's
// own plan().
void PlanGridModel::SetPlan(const Plan& plan) {
    // Rows are removed or inserted at the end and the rest changes in place, so that the
    // views keep their cell cursor, scroll position and an open editor.
    const Plan next = plan.empty() ? BlankPlan() : plan;
    const int oldRows = static_cast<int>(plan_.size());
    const int newRows = static_cast<int>(next.size());
    if (newRows < oldRows) {
        // The views must hear of the removal before plan_ shrinks. Going from 5 rows to 3
        // announces rows 3 to 4, counted from 0.
        beginRemoveRows({}, newRows, oldRows - 1);
        plan_.resize(newRows);
        endRemoveRows();
    } else if (newRows > oldRows) {
        // Going from 3 rows to 5 announces rows 3 to 4. plan_ must have its new size before
        // endInsertRows, because the views then ask for the row count again.
        beginInsertRows({}, oldRows, newRows - 1);
        plan_ = next;
        endInsertRows();
    }
    // Brings the rows that stayed up to date when the plan shrank or kept its length; the signal
    // after it makes the views redraw every cell.
    plan_ = next;
    emit dataChanged(index(0, 0), index(newRows - 1, kPlanColumnCount - 1));
}

// Unlike PlanCellText, this does not test the range: a cell that shows the out-of-range notice
// still opens on its number, so the user can correct it.
QString PlanGridModel::EditText(int row, int column) const {
    const PlanLine& line = plan_[row];
    if (column == kColumnNote) return line.note;
    const PlanNumber number = line.Number(column);
    if (!number) return {};
    return IsPlanAmountColumn(column) ? PlanAmountEditText(*number) : NumberEditText(*number);
}

bool PlanGridModel::StoreCell(int row, int column, const QString& text) {
    // The row is tested first because EditText indexes the plan unchecked; the column is taken as
    // valid. The comparison is with the text the editor opened on, not with the stored number,
    // which may have more decimals.
    if (row < 0 || row >= rowCount() || text == EditText(row, column)) return false;
    PlanLine& line = plan_[row];
    if (column == kColumnNote)
        line.note = text;
    else
        line.Set(column,
                 IsPlanAmountColumn(column) ? ParsePlanAmount(text) : ParsePlanNumber(text));
    // Only this cell is announced. Figures derived from it change when the window passes a
    // recomputed plan to SetPlan.
    emit dataChanged(index(row, column), index(row, column));
    return true;
}

int PlanGridModel::rowCount(const QModelIndex& parent) const {
    // In a table model cells have no children, so a valid parent has no rows; columnCount follows
    // the same rule.
    return parent.isValid() ? 0 : static_cast<int>(plan_.size());
}

int PlanGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kPlanColumnCount;
}

QVariant PlanGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row();
    const int column = index.column();
    const bool registered = plan_[row].IsRegistered();
    switch (role) {
        case Qt::DisplayRole:
            return PlanCellText(plan_, row, column);
        case Qt::EditRole:
            return EditText(row, column);
        case Qt::TextAlignmentRole:
            // Alignment flags are turned into an int, the form in which the view reads this role
            // from the variant.
            if (column == kColumnRowNumber) return int(Qt::AlignCenter);
            if (column >= kColumnBase && column <= kColumnTotalQuota)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::FontRole:
            if (registered) return ProspectiveFont();
            return {};
        case Qt::BackgroundRole:
            // A registered row is grey across its whole width; in other rows only the locked
            // columns are.
            if (registered || !editable_[column]) return ButtonFace();
            return {};
        default:
            return {};
    }
}

QVariant PlanGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kPlanColumnCount)
        return PlanColumnCaption(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Editability depends on the column alone. Refusing an edit because of its row, for example a
// registered one, is left to beforeColEdit.
Qt::ItemFlags PlanGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && editable_[index.column()]) flags |= Qt::ItemIsEditable;
    return flags;
}

PlanGrid::PlanGrid(QWidget* parent, std::initializer_list<int> editableColumns)
    : QWidget(parent), model_(new PlanGridModel(this)) {
    setObjectName(QStringLiteral("TDBGrid1"));
    // Columns not listed stay locked, since editable_ starts out all false.
    for (const int column : editableColumns) model_->SetEditable(column, true);

    Caption = new QLabel(QStringLiteral("Piano ammortamento"), this);
    Caption->setObjectName(QStringLiteral("Caption"));
    Caption->setTextFormat(Qt::PlainText);
    Caption->setAlignment(Qt::AlignCenter);
    Caption->setAutoFillBackground(true);
    Caption->setBackgroundRole(QPalette::Button);

    // Each part has a delegate of its own: a delegate's commit goes to every view it serves.
    const auto makeSplit = [&](const char* name, int firstColumn, int lastColumn) {
        auto* view = new QTableView(this);
        view->setObjectName(QString::fromLatin1(name));
        view->setModel(model_);
        view->setItemDelegate(new PlanCellDelegate(this));
        view->verticalHeader()->hide();
        view->setWordWrap(false);  // a cell's text on its one line
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->horizontalHeader()->setHighlightSections(false);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectItems);
        view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed |
                              QAbstractItemView::SelectedClicked);
        // Shown in both parts, so that their viewports are equally high and one vertical scroll
        // value puts the same row at the top of each.
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        // Each view keeps all the model's columns and hides those of the other part, so a column
        // number means the same in both and the shared cursor needs no translation.
        for (int column = 0; column < kPlanColumnCount; ++column) {
            view->setColumnHidden(column, column < firstColumn || column > lastColumn);
            view->setColumnWidth(column, ColumnWidth(*view, column));
        }
        return view;
    };
    Split0 = makeSplit("Split0", kColumnRowNumber, kColumnYear);
    Split1 = makeSplit("Split1", kColumnBase, kColumnNote);
    // Must follow setModel on both views, because setModel gives a view a new selection model and
    // would undo the sharing.
    Split0->setSelectionModel(Split1->selectionModel());
    // The keyboard stays with the right part; the left one takes no focus, and the edit triggers
    // set by makeSplit are switched off for it below.
    Split0->setFocusPolicy(Qt::NoFocus);
    Split0->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Split0->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The row and year part scrolls up and down with the rest.
    connect(Split1->verticalScrollBar(), &QScrollBar::valueChanged, Split0->verticalScrollBar(),
            &QScrollBar::setValue);
    // The two connections do not call each other endlessly: setValue emits valueChanged only when
    // the value really changes.
    connect(Split0->verticalScrollBar(), &QScrollBar::valueChanged, Split1->verticalScrollBar(),
            &QScrollBar::setValue);
    // A click on the row number or the year puts the cursor on that row of the right part.
    connect(Split0, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const int column =
            Split1->currentIndex().isValid() ? Split1->currentIndex().column() : int(kColumnBase);
        SetCurrentCell(index.row(), column);
    });
    // Focus given to the grid itself lands in the part where cells are edited.
    setFocusProxy(Split1);
}

namespace {

// The width of the row and year part.
int LeftPartWidth(const QTableView& split0) {
    // Each width is converted on its own, as it was for the view's columns, so the sum matches
    // them; the frame counts on both sides.
    return core::Px(kWidths[0]) + core::Px(kWidths[1]) + 2 * split0.frameWidth();
}

}  // namespace

// Measures the columns as they are now, so the result falls once ShowEveryColumn has narrowed the
// note. Room for the vertical scroll bar is counted even while none is showing.
int PlanGrid::FullWidth() const {
    int columns = 0;
    for (int column = kColumnBase; column <= kColumnNote; ++column)
        columns += Split1->columnWidth(column);
    const int scrollBar = Split1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Split1);
    return LeftPartWidth(*Split0) + columns + 2 * Split1->frameWidth() + scrollBar;
}

// The grid grows by what the window really gained, and the shortfall is then measured again. With
// a note 280 pixels wide by the table and 100 missing, the note becomes 180; with 200 missing it
// stops at 140, and the rest is reached by scrolling.
void ShowEveryColumn(QWidget& window, PlanGrid& grid) {
    const int grown = core::WidenOnScreen(window, grid.FullWidth() - grid.width());
    grid.resize(grid.width() + grown, grid.height());
    // Where the screen is too narrow for all, the note gives way: the amounts show whole.
    const int missing = grid.FullWidth() - grid.width();
    if (missing > 0) {
        const int note = grid.Split1->columnWidth(kColumnNote);
        const int narrowest = core::Px(kWidths[kColumnNote]) / 2;
        grid.Split1->setColumnWidth(kColumnNote, std::max(narrowest, note - missing));
    }
}

// No layout manages the parts. The left one keeps its fixed width and the right one takes all that
// remains, both below the caption strip.
void PlanGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int leftWidth = LeftPartWidth(*Split0);
    Caption->setGeometry(0, 0, width(), kCaptionHeight);
    Split0->setGeometry(0, kCaptionHeight, leftWidth, height() - kCaptionHeight);
    Split1->setGeometry(leftWidth, kCaptionHeight, width() - leftWidth, height() - kCaptionHeight);
}

// The cursor is set only when there is none, so loading a recomputed plan does not move the user.
// Row 0 exists because the model replaces an empty plan.
void PlanGrid::SetPlan(const Plan& plan) {
    model_->SetPlan(plan);
    if (!Split1->currentIndex().isValid()) Split1->setCurrentIndex(model_->index(0, kColumnBase));
}

void PlanGrid::SetCaption(const QString& caption) { Caption->setText(caption); }
QString PlanGrid::caption() const { return Caption->text(); }

int PlanGrid::currentRow() const {
    const QModelIndex current = Split1->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void PlanGrid::SetCurrentCell(int row, int column) {
    Split1->setCurrentIndex(model_->index(row, column));
    Split1->setFocus();
}

// The plan is copied before storing because plan() returns a reference to the model's own plan,
// which would already hold the new value when afterColUpdate compares the two.
void PlanGrid::CommitCell(int row, int column, const QString& text) {
    const Plan before = model_->plan();
    if (!model_->StoreCell(row, column, text)) return;
    if (afterColUpdate) afterColUpdate(row, column, before);
}

}  // namespace fixed_assets
