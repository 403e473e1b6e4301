#include "grid_typing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTableView>

#include "assets_fixture.h"
#include "fixed_assets/windows/plan_grid.h"

namespace fixed_assets {

QLineEdit* OpenCellEditor(PlanGrid* grid, int row, int column) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    grid->Split1->setCurrentIndex(grid->model()->index(row, column));
    Press(grid->Split1, Qt::Key_F2);  // opens the editor on the cell's text
    const auto editors = grid->Split1->findChildren<QLineEdit*>(QStringLiteral("CellEditor"));
    return editors.isEmpty() ? nullptr : editors.last();
}

void AcceptCell(QLineEdit* editor) {
    Press(editor, Qt::Key_Return, QStringLiteral("\r"));
    QCoreApplication::sendPostedEvents();  // the delegate commits the cell from the event queue
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool TypeIntoCell(PlanGrid* grid, int row, int column, const QString& text) {
    QLineEdit* editor = OpenCellEditor(grid, row, column);
    if (!editor) return false;
    editor->selectAll();  // what typing over a cell replaces
    Type(editor, text);
    AcceptCell(editor);
    return true;
}

}  // namespace fixed_assets
