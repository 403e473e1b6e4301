// AMMBENE "Ammortamento beni ammortizzabili" and ANNAMM "Annullamento ammortamento beni
// ammortizzabili": the year, category and class of the rows to register (or cancel), the
// list of those rows, and the run, which closes the window once committed. One window, two
// faces.
#pragma once

#include <QWidget>

#include "core/windows/entry_controls_fwd.h"
#include "fixed_assets/yearly_depreciation.h"

namespace fixed_assets {

class YearlyDepreciationWindow : public QWidget {
    Q_OBJECT
public:
    YearlyDepreciationWindow(DepreciationAction action, QWidget* parent);

    QLabel* Label1;               // "Anno"
    platform::NumberEdit* text1;  // the year
    QLabel* Label2;               // "Categoria"
    QLineEdit* text2;
    QLabel* Label3;               // "Classe"
    QLineEdit* text3;
    QLabel* Label4;               // the list's heading
    QListWidget* List1;
    QPushButton* command2;  // "&Registra"
    QPushButton* command3;  // "&Visualizza"
    QPushButton* command1;  // "&Annulla"

    void command2Click();  // the run, or its cancellation
    void command3Click();  // the list

protected:
    void formLoad();

private:
    bool Confirmed() const;
    YearSelection Selection(int year) const;

    DepreciationAction action_;
};

class AMMBENE : public YearlyDepreciationWindow {
    Q_OBJECT
public:
    explicit AMMBENE(QWidget* parent = nullptr);
};

class ANNAMM : public YearlyDepreciationWindow {
    Q_OBJECT
public:
    explicit ANNAMM(QWidget* parent = nullptr);
};

}  // namespace fixed_assets
