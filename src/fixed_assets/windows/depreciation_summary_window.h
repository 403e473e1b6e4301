// RIEPBENE "Riepilogo ammortamenti": the depreciation of one year in total, by category or by
// class, of every row or only the registered ones; "&Stampa" prints the lines shown under the
// year they were computed for. A summary whose amounts left the money type, or whose archive
// could not be read, is neither shown nor printed.
#pragma once

#include <QWidget>
#include <optional>

#include "core/windows/entry_controls_fwd.h"

namespace fixed_assets {

class RIEPBENE : public QWidget {
    Q_OBJECT
public:
    explicit RIEPBENE(QWidget* parent = nullptr);

    QLabel* Label1;  // "Anno"
    platform::NumberEdit* text1;
    QRadioButton* Option1;  // "Generale"
    QRadioButton* Option2;  // "Per categoria"
    QRadioButton* Option3;  // "Per classe"
    QCheckBox* Check1;      // "Solo beni effettivamente ammortizzati"
    QListWidget* List1;
    QPushButton* command3;  // "OK"
    QPushButton* command2;  // "&Stampa"
    QPushButton* Command1;  // "&Annulla"

    void command3Click();
    void PrintDepreciationSummary();  // command2

private:
    void formLoad();
    // Fills the list; false when its amounts left the money type or the asset archive could not
    // be read (told, the list left empty).
    bool Summarise(int year);

    std::optional<int> listYear_;  // the year the list was computed for
};

}  // namespace fixed_assets
