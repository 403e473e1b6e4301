// The search pickers: modal windows that list descriptions of the chart (or of the fixed
// assets) from the text of a lookup field on, for the user to choose one.
//
//   ricerca1  every chart entry          ricerca5  accounts
//   ricerca2  customers                  ricerca9  masters and accounts
//   ricerca3  suppliers                  ricercab  fixed assets ("ba")
//
// They meet their callers through gSearchKey (the text of the field when F5 was pressed)
// and gSearchResult (the description chosen; empty after Esc or any other close).
#pragma once

#include <QDialog>
#include <QString>
class QListWidget;

namespace accounts {

// The text of the lookup field when F5 was pressed: the picker lists from it on.
extern QString gSearchKey;
// The description chosen in the picker; empty after Esc or any other close.
extern QString gSearchResult;

enum class PickerKind { ricerca1, ricerca2, ricerca3, ricerca5, ricerca9, ricercab };

// The window name of a picker ("ricerca2").
QString PickerName(PickerKind kind);

class SearchPicker : public QDialog {
    Q_OBJECT
public:
    explicit SearchPicker(PickerKind kind, QWidget* parent = nullptr);

    QListWidget* List1;

    PickerKind kind() const { return kind_; }

    // Enter and double-click: the selected description into gSearchResult, then close.
    void List1DblClick();
    // Esc: gSearchResult emptied, then close.
    void List1Escape();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void formLoad();
    void fillChart();
    void fillAssets();
    void addItem(const QString& description);

    PickerKind kind_;
};

// Builds the picker, shows it through the modal seam and leaves the choice in gSearchResult.
// The picker belongs to the caller's window, so closing it hands the focus back there.
void ShowPicker(PickerKind kind, QWidget* caller = nullptr);

}  // namespace accounts
