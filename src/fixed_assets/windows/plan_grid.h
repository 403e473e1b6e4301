// The plan grid TDBGrid1 of the registration, change, manual plan and view windows: the rows
// of a depreciation plan under the caption "Piano ammortamento", in two side-by-side parts
// (row number and year stay in place while "Costo" to "Note" scroll sideways). Each window
// says which columns the user may type into; the others are locked and drawn on the
// button-face colour. Registered rows are drawn in the style "Prospective" (italic Courier
// New 10 on the button-face colour).
//
//   PlanGrid* grid = new PlanGrid(this, {kColumnAdjustment, kColumnAnticipatedPercent,
//                                        kColumnNote});
//   grid->beforeColEdit = [this](int row, int column) { return ...; };  // false: beep, no edit
//   grid->afterColUpdate = [this](int row, int column, const Plan& before) { ... };
//   grid->SetPlan(plan);
//
// A cell's editor takes what the cell's rule takes (fixed_assets/plan_cell_rules.h), by every
// way a text comes in: a key, a paste (Ctrl+V, Shift+Insert, the editor's own menu's
// "Incolla"), a drop; what the rule refuses is refused with the refusal sound and the editor
// keeps its text. Backspace and Delete take out the character before and after the caret. The
// keypad's decimal key types the comma.
//
// An amount cell shows its figure to the cent as Currency::FromDoubleAsShown takes it, rounded
// once ("###,###,##0.00": 12,344951 shows 12,34), and its editor opens on that same figure
// ("12,34"). A typed cell is stored into the plan (a number read with the comma as decimal
// separator, or none) before afterColUpdate runs; a cell left unchanged calls nothing, so an
// amount opened and left as it was keeps its stored figure.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>

#include "fixed_assets/depreciation_plan.h"

class QLabel;
class QTableView;

namespace fixed_assets {

// The column widths (twips) of the plan grid; the captions are PlanColumnCaption
// (fixed_assets/plan_captions.h).
int PlanColumnWidth(int column);
// What a cell shows: the row number, the year, amounts "###,###,##0.00" (to the cent, rounded
// once), percentages "#0.00", the note; an empty text for a cell without a number. A figure
// beyond its column's domain shows "fuori limite", and so does every figure of its row computed
// from it (CellOutOfRange): no total stands beside it as if it were good, and the others keep
// their figures.
QString PlanCellText(const Plan& plan, int row, int column);

class PlanGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PlanGridModel(QObject* parent = nullptr);

    void SetPlan(const Plan& plan);
    const Plan& plan() const { return plan_; }
    void SetEditable(int column, bool editable) { editable_[column] = editable; }
    bool IsEditable(int column) const { return editable_[column]; }
    // Stores a typed text into the cell; false when the cell already held it.
    bool StoreCell(int row, int column, const QString& text);
    // The text the cell's editor starts from.
    QString EditText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    Plan plan_;
    std::array<bool, kPlanColumnCount> editable_{};
};

class PlanGrid : public QWidget {
    Q_OBJECT
public:
    PlanGrid(QWidget* parent, std::initializer_list<int> editableColumns);

    void SetPlan(const Plan& plan);
    const Plan& plan() const { return model_->plan(); }
    int lastPlanRow() const { return static_cast<int>(plan().size()) - 1; }
    void SetCaption(const QString& caption);
    QString caption() const;
    // The row of the cell cursor (-1 when none).
    int currentRow() const;
    // Puts the cell cursor on the cell and gives the grid the focus.
    void SetCurrentCell(int row, int column);

    // Before a cell enters editing; false refuses the edit with a beep.
    std::function<bool(int row, int column)> beforeColEdit;
    // After a changed cell was stored; `before` is the plan as it was before the change.
    std::function<void(int row, int column, const Plan& before)> afterColUpdate;

    QLabel* Caption;     // "Piano ammortamento"
    QTableView* Split0;  // row number and year
    QTableView* Split1;  // "Costo" to "Note"
    PlanGridModel* model() const { return model_; }

    // The steps of an accepted cell, from the editor of Split1.
    void CommitCell(int row, int column, const QString& text);

    // The width that shows every column, "Note" included, without scrolling sideways.
    int FullWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PlanGridModel* model_;
};

// Widens the window that holds the grid, and the grid with it, so that every column shows
// without scrolling sideways, as far as the screen allows (core::WidenOnScreen); on a screen
// too narrow for all, the note column narrows (to half its width at most) so that the amount
// columns, each as wide as the widest figure of its stored field, still show whole.
void ShowEveryColumn(QWidget& window, PlanGrid& grid);

}  // namespace fixed_assets
