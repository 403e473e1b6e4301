#include "grid_typing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTableView>

#include "assets_fixture.h"
#include "fixed_assets/windows/plan_grid.h"

namespace fixed_assets {

namespace {
QLineEdit* OpenEditor(PlanGrid* grid) {
    const auto editors = grid->Split1->findChildren<QLineEdit*>(QStringLiteral("CellEditor"));
    return editors.isEmpty() ? nullptr : editors.last();
}
}  // namespace

bool TypeIntoCell(PlanGrid* grid, int row, int column, const QString& text) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    grid->Split1->setCurrentIndex(grid->model()->index(row, column));
    Press(grid->Split1, Qt::Key_F2);  // opens the editor on the cell's text
    QLineEdit* editor = OpenEditor(grid);
    if (!editor) return false;
    editor->selectAll();  // what typing over a cell replaces
    Type(editor, text);
    Press(editor, Qt::Key_Return, QStringLiteral("\r"));
    QCoreApplication::sendPostedEvents();  // the delegate commits the cell from the event queue
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

}  // namespace fixed_assets
